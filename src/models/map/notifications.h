#pragma once

#include "frame/notification.h"

namespace tarvo {

inline namespace NotificationName {
// A paging of the battle reports has ended.
inline constexpr Notification<> NOTI_BIG_MAP_REPORTS_CHANGED{"noti_big_map_reports_changed"};
// With the number of the report that the map's report list is to open.
inline constexpr Notification<int> NOTI_BIG_MAP_OPEN_REPORT{"noti_big_map_open_report"};
}  // namespace NotificationName

// The player's next plot challenge is known, or has changed.
inline constexpr Event<> EVENT_DATA_CHALLENGE_CHANGE{"EVENT_DATA_CHALLENGE_CHANGE"};

}  // namespace tarvo
