#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// The gifts' states changed: after a claim with the tier's id, else 0.
inline constexpr Notification<int> NOTI_ACTIVITY_CE_GIFT_CHANGE{"noti_activity_ce_gift_change"};
}  // namespace tarvo::inline NotificationName
