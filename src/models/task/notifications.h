#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_TASK_CHANGE{"noti_task_change"};
inline constexpr Notification<> NOTI_TASK_REMIND_CHANGE{"noti_task_remind_change"};
inline constexpr Notification<> NOTI_FRAT_STATE_CHANGE{"noti_frat_state_change"};
}  // namespace tarvo::inline NotificationName
