#pragma once

#include "frame/notification.h"

namespace tarvo::NotificationName {
inline constexpr Notification<> NOTI_ACTIVITY_OPENTIME_UPDATE{"noti_activity_opentime_update"};
// With the activity's id.
inline constexpr Notification<int> NOTI_ACTIVITY_CHANGE{"noti_activity_change"};
}  // namespace tarvo::NotificationName
