#pragma once

#include "frame/notification.h"

namespace tarvo {
// A recharge of this many diamonds that a screen asks the store for; the screen orders it once the prices are in.
struct RechargeGoto {
  bool is_open_layer = true;
  int diamond = 0;
};
}  // namespace tarvo

namespace tarvo::inline NotificationName {
// The platform store's prices of the products are in.
inline constexpr Notification<> NOTI_STORE_UPDATE_INFO{"noti_store_update_info"};
// The server's goods are in anew: what listed the earlier ones lists these.
inline constexpr Notification<> NOTI_STORE_GOODS_CHANGED{"noti_store_goods_changed"};
// A screen's way to the recharge of an amount: whoever asked hears it and pays when the store is ready.
inline constexpr Notification<RechargeGoto> NOTI_RECHARGE_GOTO_RECHARGE{"noti_recharge_goto_recharge"};
// The server has credited a paid order.
inline constexpr Notification<> NOTI_RECHARGE_SUBMIT_SUCCESS{"noti_recharge_submit_success"};
}  // namespace tarvo::inline NotificationName
