/*
 * Declares the notices for the temple's data, draws, invitations and state, which its proxy sends
 * to keep listeners current; only the draw's notice carries a payload, the items won.
 */
#pragma once

#include "frame/notification.h"
#include "models/legendary_temple/routes.h"

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_LEGENDARY_TEMPLE_CHANGE{"noti_legendary_temple_change"};
inline constexpr Notification<LTDrawResult> NOTI_LEGENDARY_TEMPLE_DRAW{"noti_legendary_temple_draw"};
inline constexpr Notification<> NOTI_LEGENDARY_TEMPLE_INVITE_FRIEND_CHANGE{
    "noti_legendary_temple_invite_friend_change"};
inline constexpr Notification<> NOTI_LEGENDARY_TEMPLE_STATE_CHANGE{"noti_legendary_temple_state_change"};
}  // namespace tarvo::inline NotificationName
