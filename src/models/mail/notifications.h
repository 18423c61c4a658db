#pragma once

#include <cstdint>

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// The unread count changed; true after a claim.
inline constexpr Notification<bool> NOTI_SYSTEM_MSG_NEW{"noti_system_msg_new"};
// The whole list was replaced.
inline constexpr Notification<> NOTI_SYSTEM_MSG_CHANGE{"noti_system_msg_change"};
// One mail changed, by its key.
inline constexpr Notification<std::int64_t> NOTI_SYSTEM_MSG_ONE_CHANGE{"noti_system_msg_one_change"};
// A further page put that many older mails above those held.
inline constexpr Notification<int> NOTI_SYSTEM_MSG_CHANGE_MORE{"noti_system_msg_change_more"};
}  // namespace tarvo::inline NotificationName
