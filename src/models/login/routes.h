#pragma once

#include "config/constants.h"
#include "frame/route.h"

namespace tarvo {

struct LoginSceneArgs {
  bool auto_login = false;
  bool is_update = false;  // the first start after the hot update
};
// Open these through LoginProxy, which knows the edition's.
inline constexpr Route<LoginSceneArgs> LOGIN_SCENE{"app.views.login.LoginScene"};
inline constexpr Route<LoginSceneArgs> UPDATE_LOGIN_SCENE{"app.views.login.UpdateLoginScene"};
inline constexpr Route<LoginSceneArgs> PELMORA_LOGIN_SCENE{"app.views.channel_login.PelmoraLoginScene"};
inline constexpr Route<LoginSceneArgs> VOSKU_LOGIN_SCENE{"app.views.channel_login.VoskuLoginScene"};

struct LoginLayerArgs {
  int mode = AUTH_TYPE_LOGIN;
};
inline constexpr Route<LoginLayerArgs> LOGIN_LAYER{"app.views.login.LoginLayer"};

inline constexpr Route<> SERVER_LAYER{"app.views.login.ServerLayer"};
inline constexpr Route<> NOTICE_LAYER{"app.views.login.NoticeLayer"};
inline constexpr Route<> ROLE_SELECT_SCENE{"app.views.role.RoleSelectScene"};

// For developers; no screen leads to them.
inline constexpr Route<> PHYSICS_TEST_SCENE{"app.views.login.PhysicsTestScene"};
inline constexpr Route<> RVO_TEST_SCENE{"app.views.login.RVOTestScene"};
inline constexpr Route<> SHADER_TEST_SCENE{"app.views.login.ShaderTestScene"};

}  // namespace tarvo
