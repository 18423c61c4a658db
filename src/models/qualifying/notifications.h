// What the ranked model tells the screens.
#pragma once

#include "frame/notification.h"

namespace tarvo {

inline namespace NotificationName {
// A match has been made: the matching screen shows both sides and counts down.
inline constexpr Notification<> NOTI_QUALIFYING_MATCH_OK{"noti_qualifying_match_ok"};
// The search has been cancelled: the matching screen closes.
inline constexpr Notification<> NOTI_QUALIFYING_MATCH_CANCEL{"noti_qualifying_match_cancel"};
// The lobby's data has come again.
inline constexpr Notification<> NOTI_QUALIFYING_INFO_CHANGE{"noti_qualifying_info_change"};
// A chest has been claimed.
inline constexpr Notification<> NOTI_QUALIFYING_REWARD_CHANGE{"noti_qualifying_reward_change"};
// A stage's highlight list has come again.
inline constexpr Notification<> NOTI_QUALIFYING_WONDERFUL_VIDEO_CHANGE{"noti_qualifying_wonderful_video_change"};
}  // namespace NotificationName

}  // namespace tarvo
