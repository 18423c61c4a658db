#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_ACTIVITY_OPENTIME_UPDATE{"noti_activity_opentime_update"};
// With the activity's id.
inline constexpr Notification<int> NOTI_ACTIVITY_CHANGE{"noti_activity_change"};
// The online gift's data or its claim came.
inline constexpr Notification<> NOTI_ACTIVITY_ONLINE_GIFT_CHANGE{"noti_activity_online_gift_change"};
// After a fetch 0; after a claim, the task's id.
inline constexpr Notification<int> NOTI_SEVEN_DAY_CHANGE{"noti_seven_day_change"};
inline constexpr Notification<> NOTI_SEVEN_DAY_REMIND_CHANGE{"noti_seven_day_remind_change"};
// After a fetch nothing; after a purchase, the level's place in the list from 1.
inline constexpr Notification<int> NOTI_ACTIVITY_VIP_GIFT_CHANGE{"noti_activity_vip_gift_change"};
// The cards that pay every day were fetched again.
inline constexpr Notification<> NOTI_ACTIVITY_STATE_CHANGE{"noti_activity_state_change"};
}  // namespace tarvo::inline NotificationName
