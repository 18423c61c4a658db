#pragma once

#include <vector>

#include "frame/route.h"
#include "models/treasure/treasure_data.h"

namespace tarvo {

inline constexpr Route<> TREASURE_SCENE{"app.views.treasure.TreasureScene"};
inline constexpr Route<> TREASURE_DRAW_SCENE{"app.views.treasure.TreasureDrawScene"};

// Another player's treasures.
struct TreasureInfoArgs {
  std::vector<TreasureData> data{};
};
inline constexpr Route<TreasureInfoArgs> TREASURE_INFO_LAYER{"app.views.treasure.TreasureInfoLayer"};

}  // namespace tarvo
