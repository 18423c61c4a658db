/*
 * Declares four payload-free signals of the boss challenge, each under its own string name; the
 * deck header it includes supplies the selection signal, so including this one brings in all five.
 */
#pragma once

#include "frame/notification.h"
#include "models/deck/notifications.h"  // NOTI_HERO_CHALLENGE_CURSELECT, which the deck editor sends

namespace tarvo::inline NotificationName {
inline constexpr Notification<> NOTI_HERO_CHALLENGE_INFO{"noti_hero_challenge_info"};
inline constexpr Notification<> NOTI_HERO_CHALLENGE_DONE{"noti_hero_challenge_done"};
inline constexpr Notification<> NOTI_HERO_CHALLENGE_SWEEPING{"noti_hero_challenge_sweeping"};
inline constexpr Notification<> NOTI_HERO_CHALLENGE_CHANGE{"noti_hero_challenge_change"};
}  // namespace tarvo::inline NotificationName
