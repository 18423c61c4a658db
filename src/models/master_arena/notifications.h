#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// The master arena's screen is opening: the fight-mode hub closes.
inline constexpr Notification<> NOTI_MA_UI_OPEN{"noti_ma_ui_open"};
// The own data came: ranks, coins, attempts, rivals.
inline constexpr Notification<> NOTI_MA_SELF_CHANGE{"noti_ma_self_change"};
inline constexpr Notification<> NOTI_MA_CHALLENGE_CHANGED{"noti_ma_challenge_changed"};
inline constexpr Notification<> NOTI_MA_CHALLENGE_TIMES_CHANGED{"noti_ma_challenge_times_changed"};
inline constexpr Notification<> NOTI_MA_LOG_CHANGE{"noti_ma_log_change"};
// The coins waiting were collected.
inline constexpr Notification<> NOTI_MA_PLAYER_INFO_CHANGED{"noti_ma_player_info_changed"};
inline constexpr Notification<> NOTI_MA_MASTER_COIN_CHANGED{"noti_ma_master_coin_changed"};
// A match of a best of three has ended and another follows: the score between them.
inline constexpr Notification<> NOTI_MASTER_ARENA_RESULT_CHANGED{"noti_master_arena_result_changed"};
}  // namespace tarvo::inline NotificationName
