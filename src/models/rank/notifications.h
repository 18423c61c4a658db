#pragma once

#include <vector>

#include "frame/notification.h"
#include "models/rank/rank_data.h"

namespace tarvo::inline NotificationName {
// A ranking list came, was refused, or is reused.
inline constexpr Notification<> NOTI_SYS_RANK_INFO{"noti_sys_rank_info"};
// Another player's card, asked for without opening it.
inline constexpr Notification<> NOTI_OTHER_PLAYER_INFO{"noti_other_player_info"};
// The union lists, for the union-ranking activity page.
struct RankActivityShow {
  int activity_id = 0;
  std::vector<RankEntry> rank_list;
  std::optional<RankEntry> mine_data;
};
inline constexpr Notification<RankActivityShow> NOTI_ACTIVITY_SHOW{"noti_activity_show"};
}  // namespace tarvo::inline NotificationName
