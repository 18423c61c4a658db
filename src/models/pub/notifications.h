#pragma once

#include "frame/notification.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// A draw's items, in the order that the result shows them.
struct PubDrawResult {
  ItemList items{};
  int draw_type = 0;
};

inline namespace NotificationName {
// A draw has been answered: the screens of the draw before it close.
inline constexpr Notification<PubDrawResult> NOTI_PUB_OPEN_CARD{"noti_pub_open_card"};
// The draw counts changed.
inline constexpr Notification<> NOTI_PUB_INFO_CHANGED{"noti_pub_info_changed"};
// The player has closed a card pack.
inline constexpr Notification<> NOTI_PUB_OPEN_CARD_END{"noti_pub_open_card_end"};
}  // namespace NotificationName

}  // namespace tarvo
