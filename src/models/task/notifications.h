#pragma once

#include <optional>

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_TASK_CHANGE{"noti_task_change"};
inline constexpr Notification<> NOTI_TASK_REMIND_CHANGE{"noti_task_remind_change"};
inline constexpr Notification<> NOTI_FRAT_STATE_CHANGE{"noti_frat_state_change"};
// The bounties changed; after a swap, with the slot that was swapped, from 1.
inline constexpr Notification<std::optional<int>> NOTI_REWARD_TASK_DATA_CHANGE{"noti_reward_task_data_change"};
inline constexpr Notification<> NOTI_REWARD_TASK_REMIND_CHANGE{"noti_reward_task_remind_change"};
}  // namespace tarvo::inline NotificationName
