#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// The arena screen is opening: the fight-mode hub that started it closes.
inline constexpr Notification<> NOTI_ARENA_UI_OPEN{"noti_arena_ui_open"};
// New rivals after a refresh.
inline constexpr Notification<> NOTI_ARENA_CHALLENGE_CHANGED{"noti_arena_challenge_changed"};
// An attempt was bought.
inline constexpr Notification<> NOTI_ARENA_CHALLENGE_TIMES_CHANGED{"noti_arena_challenge_times_changed"};
// The log was fetched or marked read.
inline constexpr Notification<> NOTI_ARENA_LOG_CHANGE{"noti_arena_log_change"};
// Whether attempts are left, for the glory mark.
inline constexpr Notification<> NOTI_ARENA_REMIND_CHANGE{"noti_arena_remind_change"};
inline constexpr Notification<> NOTI_ARENA_COIN_CHANGED{"noti_arena_coin_changed"};
}  // namespace tarvo::inline NotificationName
