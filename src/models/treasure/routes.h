#pragma once

#include <vector>

#include "frame/route.h"
#include "models/treasure/treasure_data.h"

namespace tarvo {

inline constexpr Route<> TREASURE_SCENE{"app.views.treasure.TreasureScene"};
// Decomposes treasures (1) or drawings (2) into coins of their shops.
struct TreasureResolveArgs {
  int resolve_type = 0;
};
inline constexpr Route<TreasureResolveArgs> TREASURE_RESOLVE_LAYER{"app.views.treasure.TreasureResolveLayer"};
inline constexpr Route<> TREASURE_DRAW_SCENE{"app.views.treasure.TreasureDrawScene"};

// Another player's treasures.
struct TreasureInfoArgs {
  std::vector<TreasureData> data{};
};
inline constexpr Route<TreasureInfoArgs> TREASURE_INFO_LAYER{"app.views.treasure.TreasureInfoLayer"};

}  // namespace tarvo
