#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// A draw has been answered: the screens of the draw before it close.
inline constexpr Notification<> NOTI_PUB_OPEN_CARD{"noti_pub_open_card"};
// The player has closed a card pack.
inline constexpr Notification<> NOTI_PUB_OPEN_CARD_END{"noti_pub_open_card_end"};
}  // namespace tarvo::inline NotificationName
