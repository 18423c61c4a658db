#pragma once

#include <cstdint>
#include <string>

#include "frame/notification.h"

namespace tarvo {

// Today's fights.
struct DailyTimes {
  int q_times = 0;    // qualifying
  int a_times = 0;    // arena
  int a_t_times = 0;  // allowed in the arena
};

struct OpenIdOfPlayer {
  std::int64_t uid = 0;
  std::string open_id;
};

// On eventpool(): the level changed, or a login has just told it.
inline constexpr Event<> EVENT_DATA_PLAYER_LEVEL_CHANGE{"EVENT_DATA_PLAYER_LEVEL_CHANGE"};
// On ui_eventpool().
inline constexpr Event<OpenIdOfPlayer> EVENT_OPENID_READY{"EVENT_OPENID_READY"};

inline namespace NotificationName {
inline constexpr Notification<> NOTI_PLAYER_INFO_CHANGED{"noti_player_info_changed"};
inline constexpr Notification<> NOTI_PLAYER_INFO_EXP_CHANGED{"noti_player_info_exp_changed"};
inline constexpr Notification<> NOTI_PLAYER_INFO_LEVEL_CHANGED{"noti_player_info_level_changed"};
inline constexpr Notification<> NOTI_PLAYER_INFO_VIP_LEVEL_CHANGED{"noti_player_info_vip_level_changed"};
inline constexpr Notification<> NOTI_PLAYER_CE_CHANGED{"noti_player_ce_changed"};
inline constexpr Notification<DailyTimes> NOTI_PLAYER_INFO_DAILY_CHANGED{"noti_player_info_daily_changed"};
}  // namespace NotificationName

}  // namespace tarvo
