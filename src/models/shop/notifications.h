#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// A refresh replaced a shop.
inline constexpr Notification<> NOTI_SHOP_CHANGE{"noti_shop_change"};
// With the bought offer's id.
inline constexpr Notification<int> NOTI_SHOP_ITEMS_CHANGE{"noti_shop_items_change"};
inline constexpr Notification<> NOTI_SHOP_BUY_FOOD_SUCCEED{"noti_shop_buy_food_succeed"};
inline constexpr Notification<> NOTI_SHOP_BUY_ACT_SUCCEED{"noti_shop_buy_act_succeed"};
}  // namespace tarvo::inline NotificationName
