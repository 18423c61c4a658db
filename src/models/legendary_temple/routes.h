// The legendary temple's screens: the temple, the friends to invite, the event's page and a draw's result.
#pragma once

#include "frame/route.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// What a draw gave: the first item is the main reward, the extras follow it.
struct LTDrawResult {
  ItemList items;
  ItemList ex_items;
};

struct LTActivityArgs {
  int hero_id = 67;
};

inline constexpr Route<> LT_LAYER{"app.views.legendary_temple.LTLayer"};
inline constexpr Route<> LT_FRIEND_LIST_LAYER{"app.views.legendary_temple.FriendListLayer"};
inline constexpr Route<LTActivityArgs> LT_ACTIVITY_LAYER{"app.views.legendary_temple.LTActivityLayer"};
inline constexpr Route<LTDrawResult> LT_RESULT_LAYER{"app.views.legendary_temple.LTResultLayer"};

}  // namespace tarvo
