#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// A ranking list came, was refused, or is reused.
inline constexpr Notification<> NOTI_SYS_RANK_INFO{"noti_sys_rank_info"};
// Another player's card, asked for without opening it.
inline constexpr Notification<> NOTI_OTHER_PLAYER_INFO{"noti_other_player_info"};
}  // namespace tarvo::inline NotificationName
