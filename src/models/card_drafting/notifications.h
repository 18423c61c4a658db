// What the card drafting model tells its screens.
#pragma once

#include <optional>
#include <vector>

#include "battle/unit/unit_data.h"
#include "frame/notification.h"
#include "models/bag/bag_item.h"
#include "models/rank/rank_data.h"

namespace tarvo {

// The run's state, as the server gives it.
namespace CD_STATE {
enum : int { CLOSE = -1, PRE = 0, CHOOSE_CARD = 1, FIGHT = 2, AWARD = 3 };
}

struct CDStateChange {
  int state = CD_STATE::PRE;
  std::vector<CardPtr> unit_list{};  // the first offer, when a run has just begun
  bool need_show = false;            // the deck has just been completed: reveal it
};

struct CDResults {
  int win = 0;
  int lost = 0;
};

// A star list for the rankings: the single runs, or the cumulative wins with the player's own row.
struct CDStarList {
  std::vector<RankEntry> curr_data;
  std::optional<RankEntry> curr_mine_data;
};

inline namespace NotificationName {
inline constexpr Notification<CDStateChange> NOTI_CD_CHANGE_STATE{"noti_cd_change_state"};
// A new offer while drafting.
inline constexpr Notification<std::vector<CardPtr>> NOTI_CD_SHOW_CARDS{"noti_cd_show_cards"};
inline constexpr Notification<CDResults> NOTI_CD_RESULT_CHANGE{"noti_cd_result_change"};
// The run's chest has opened.
inline constexpr Notification<ItemList> NOTI_CD_AWARD{"noti_cd_award"};
inline constexpr Notification<> NOTI_CD_TICKET_AWARD{"noti_cd_ticket_award"};
// The drafted deck's reveal has reached its last card.
inline constexpr Notification<> NOTI_CD_ANIM_FINISH{"noti_cd_anim_finish"};
inline constexpr Notification<CDStarList> NOTI_SYS_RANK_INFO1{"noti_sys_rank_info1"};
}  // namespace NotificationName

}  // namespace tarvo
