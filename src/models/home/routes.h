#pragma once

#include "base/geometry.h"
#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> HOME_SCENE{"app.views.home.HomeScene"};
inline constexpr Route<> FIGHT_MODE_LAYER{"app.views.home.FightModeLayer"};
inline constexpr Route<> PORTAL_LAYER{"app.views.home.PortalLayer"};

// Food or action power: their caps and when the next point comes.
struct RegenTipsArgs {
  int item_id = 0;
  Vec2 pos{};  // of the tip's panel, on the screen
};
inline constexpr Route<RegenTipsArgs> RESOURCE_TIPS_LAYER3{"app.views.home.ResourceTipsLayer3"};

// A developer's tool that sends one request described in a file, and shows the reply.
struct ServerTestArgs {
  int priority = 100;
};
inline constexpr Route<ServerTestArgs> SERVER_TEST_LAYER{"app.views.home.ServerTestLayer"};

}  // namespace tarvo
