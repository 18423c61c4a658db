/*
 * Declares the signals by which the copies' state reaches listeners; three carry no payload, and a
 * listener to the sweeping one receives an int.
 */
#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_COPIES_DATA_CHANGE{"noti_copies_data_change"};
inline constexpr Notification<> NOTI_COPIES_DECK_CHANGE{"noti_copies_deck_change"};
inline constexpr Notification<int> NOTI_COPIES_SWEEPING{"noti_copies_sweeping"};  // the swept level
inline constexpr Notification<> NOTI_COPIES_TIMES_CHANGE{"noti_copies_times_change"};
}  // namespace tarvo::inline NotificationName
