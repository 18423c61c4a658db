// The union's screens.
#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

// The hub's pages.
enum class UnionPage { INFO = 1, STORAGE = 2, BUILD = 3, CHEST = 4, ACTIVITY = 5, APPLY = 6 };

struct UnionSceneArgs {
  std::optional<UnionPage> page{};  // the info page when none
};
inline constexpr Route<UnionSceneArgs> UNION_SCENE{"app.views.union.UnionScene"};
// The unions to join, for a player in none.
inline constexpr Route<> UNION_JOIN_LAYER{"app.views.union.UnionJoinLayer"};
struct UnionLevelUpArgs {
  int old_lv = 0;
  int level = 0;
  int image = 1;
};
inline constexpr Route<UnionLevelUpArgs> UNION_LEVEL_UP_LAYER{"app.views.union.UnionLevelUpLayer"};
inline constexpr Route<> UNION_CREATE_LAYER{"app.views.union.UnionCreateLayer"};

}  // namespace tarvo
