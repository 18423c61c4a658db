#pragma once

#include "frame/notification.h"

namespace tarvo::NotificationName {

inline constexpr Notification<> NOTI_LOGIN_ADD_LOGIN_LAYER{"noti_login_add_login_layer"};
inline constexpr Notification<> NOTI_LOGIN_CANCEL{"noti_login_cancel"};
inline constexpr Notification<> NOTI_SERVER_AUTH_CONNECT{"noti_server_auth_connect"};

}  // namespace tarvo::NotificationName
