#pragma once

#include <optional>

#include "base/event_pool.h"
#include "frame/notification.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// A level chest's new state, after a claim.
struct ChallengeChestInfo {
  ItemList item_list{};
  int stat = 0;
  int mode = 0;
  int level = 0;
};

// A claimed award for the star total.
struct ChallengeStarClaim {
  ItemList item_list{};
  int star = 0;
  int flag = 0;
};

// Fired on eventpool(): the reward of the level asked about, none when it has none; a chest claimed.
inline constexpr Event<std::optional<ItemList>> EVENT_CHALLAGE_FLAG_INFO{"EVENT_CHALLAGE_FLAG_INFO"};
inline constexpr Event<ChallengeChestInfo> EVENT_CHALLAGE_CHEST_INFO{"EVENT_CHALLAGE_CHEST_INFO"};

inline namespace NotificationName {
inline constexpr Notification<> NOTI_CHALLENG_STAR_REMIND{"noti_challeng_star_remind"};
inline constexpr Notification<ChallengeStarClaim> NOTI_CHALLENGE_GET_AWARD{"noti_challenge_get_award"};
}  // namespace NotificationName

}  // namespace tarvo
