// The screens of the campaign map.
#pragma once

#include <optional>
#include <vector>

#include "frame/route.h"
#include "models/bag/bag_item.h"
#include "models/deck/card_data.h"

namespace tarvo {

struct ChallengeWinArgs {
  ItemList item_list{};
  int player_exp = 0;
  std::vector<CardExpVO> exp_list{};
  std::optional<ViewRequest> next_view{};  // by default home
  bool resume = false;                     // a saved UI state, if there is one, is restored in its place
};
inline constexpr Route<ChallengeWinArgs> CHALLENGE_WIN_LAYER{"app.views.map.ChallengeWinLayer"};
inline constexpr Route<> BIG_MAP_SCENE{"app.views.map.BigMapScene"};

// The notice that the player's castle fell while they were away.
inline constexpr Route<> CASTLE_FALL_LAYER{"app.views.home.CastleFallLayer"};

}  // namespace tarvo
