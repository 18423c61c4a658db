#pragma once

#include "frame/notification.h"

namespace tarvo::inline NotificationName {
// A screen of a fight mode has opened, or a training fight has started loading: the fight-mode hub closes.
inline constexpr Notification<> NOTI_PVP_UI_OPEN{"noti_pvp_ui_open"};
// The PvE modes' screens changed what their cards in the PvE hub show.
inline constexpr Notification<> NOTI_PORTAL_INFO_CHANGED{"noti_portal_info_changed"};
// A mode has entered its own scene: the PvE hub closes.
inline constexpr Notification<> NOTI_PORTAL_CLOSE{"noti_portal_close"};
// The home scene lays its activity buttons out again.
inline constexpr Notification<> NOTI_HOME_BTN_UPDATE{"noti_home_btn_update"};
}  // namespace tarvo::inline NotificationName
