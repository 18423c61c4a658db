/*
 * Names three signals without a payload, which PlayerInfoProxy sends once PlayerProxy holds the
 * new rank and points, head or name.
 */
#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_ROLEPANNEL_INFO_CHANGED{"noti_rolepannel_info_changed"};
inline constexpr Notification<> NOTI_ROLEPANNEL_HEAD_CHANGED_REQUEST_SUCCESS{
    "noti_rolepannel_head_changed_request_success"};
inline constexpr Notification<> NOTI_ROLEPANNEL_NICK_CHANGED_REQUEST_SUCCESS{
    "noti_rolepannel_nick_changed_request_success"};
}  // namespace tarvo::inline NotificationName
