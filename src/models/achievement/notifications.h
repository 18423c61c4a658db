#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_ACHIEVEMENT_CHANGE{"noti_achievement_change"};
inline constexpr Notification<> NOTI_ACHIEVEMENT_REMIND_CHANGE{"noti_achievement_remind_change"};
// The cup reward dialog's page, AWARD_ID_CUP_RANK or AWARD_ID_CUP_STAGE, is ready to show.
inline constexpr Notification<int> NOTI_AWARD_SHOW{"noti_award_show"};
}  // namespace tarvo::inline NotificationName
