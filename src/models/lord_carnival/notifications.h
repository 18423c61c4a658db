#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// Entries changed; with a page from 1 to 5, only that page's, with 0 any.
inline constexpr Notification<int> NOTI_ACTIVITY_LC_CHANGE{"noti_activity_lc_change"};
// Red marks may have changed; with a page, only that page's, with 0 any.
inline constexpr Notification<int> NOTI_ACTIVITY_LC_RED_CHANGE{"noti_activity_lc_red_change"};
}  // namespace tarvo::inline NotificationName
