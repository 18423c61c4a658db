// The rankings and another player's card.
#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

struct RankSceneArgs {
  std::optional<int> page{};  // a TABLE_PAGE; the trophies of this server when none
};
inline constexpr Route<RankSceneArgs> RANK_SCENE{"app.views.rankList.RankScene"};
inline constexpr Route<> RANK_LIST_LAYER{"app.views.rankList.RankListLayer"};

}  // namespace tarvo
