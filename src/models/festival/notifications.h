#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// A push started, switched or ended the festival.
inline constexpr Notification<> NOTI_ACTIVITY_FESTIVAL_STATE_CHANGE{"noti_activity_festival_state_change"};
// A fetch and its tasks' rewards are in.
inline constexpr Notification<> NOTI_ACTIVITY_FESTIVAL_CHANGE{"noti_activity_festival_change"};
// A claim, with the task's id.
inline constexpr Notification<int> NOTI_ACTIVITY_FESTIVAL_GET_AWARD{"noti_activity_festival_get_award"};
// The red dots may have changed.
inline constexpr Notification<> NOTI_ACTIVITY_FESTIVAL_REMIND_CHANGE{"noti_activity_festival_remind_change"};
}  // namespace tarvo::inline NotificationName
