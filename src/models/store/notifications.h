#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// The platform store's prices of the products are in.
inline constexpr Notification<> NOTI_STORE_UPDATE_INFO{"noti_store_update_info"};
// The server's goods are in anew: what listed the earlier ones lists these.
inline constexpr Notification<> NOTI_STORE_GOODS_CHANGED{"noti_store_goods_changed"};
// The server has credited a paid order.
inline constexpr Notification<> NOTI_RECHARGE_SUBMIT_SUCCESS{"noti_recharge_submit_success"};
}  // namespace tarvo::inline NotificationName
