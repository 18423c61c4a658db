#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// Attempts, the best wave or the wave chests.
inline constexpr Notification<> NOTI_FOREVER_FIGHT_CHANGE{"noti_forever_fight_change"};
inline constexpr Notification<> NOTI_FOREVER_FIGHT_DECK_CHANGE{"noti_forever_fight_deck_change"};
// The activity's ranking or supply gifts, complete with their rewards.
inline constexpr Notification<> NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE{"noti_forever_fight_activity_change"};
}  // namespace tarvo::inline NotificationName
