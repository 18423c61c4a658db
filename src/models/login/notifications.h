#pragma once

#include <string>

#include "frame/notification.h"

namespace tarvo {

struct RegisteredAccount {
  std::string username;
  std::string password;
};

inline namespace NotificationName {
inline constexpr Notification<> NOTI_SERVER_AUTH_CONNECT{"noti_server_auth_connect"};

inline constexpr Notification<> NOTI_LOGIN_COMPLETE{"noti_login_complete"};
inline constexpr Notification<> NOTI_LOGIN_CANCEL{"noti_login_cancel"};
inline constexpr Notification<> NOTI_BINDING_CANCEL{"noti_binding_cancel"};
// Whether the account that has logged in is offered a binding.
inline constexpr Notification<bool> NOTI_LOGIN_SHOW_TOUR_BINDING{"noti_login_show_tour_binding"};
inline constexpr Notification<> NOTI_LOGIN_ADD_LOGIN_LAYER{"noti_login_add_login_layer"};
// The login layer turns to the page that shows a new account.
inline constexpr Notification<RegisteredAccount> NOTI_CHANGE_PAGE{"noti_change_page"};
// The remembered accounts, or their order, have changed.
inline constexpr Notification<> NOTI_RELOAD_DROPLIST{"noti_reload_droplist"};

// The directory has arrived, or another server was chosen.
inline constexpr Notification<> NOTI_SERVER_LOAD_COMPLETE{"noti_server_load_complete"};
inline constexpr Notification<> NOTI_LOGIN_GAME_SERVER_FAILURE{"noti_login_game_server_failure"};
// The session has come back on a new game link after the last was lost: what the server pushed meanwhile is lost.
inline constexpr Notification<> NOTI_LOGIN_RESUMED{"noti_login_resumed"};
}  // namespace NotificationName

}  // namespace tarvo
