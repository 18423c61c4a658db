#pragma once

#include <optional>
#include <vector>

#include "base/lifetime.h"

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

// A treasure of the player's, activated or levelled.
struct TreasureAdvanceArgs {
  int treasure_id = 0;
};
inline constexpr Route<TreasureAdvanceArgs> TREASURE_ADVANCE_LAYER{"app.views.treasure.TreasureAdvanceLayer"};
// The treasure at its new level, and what follows the display once it has closed.
struct TreasureAdvanceDisplayArgs {
  int treasure_id = 0;
  Callback<> cb_func{};
};
inline constexpr Route<TreasureAdvanceDisplayArgs> TREASURE_ADVANCE_DISPLAY_LAYER{
    "app.views.treasure.TreasureAdvanceDisplayLayer"};

// The parts of one of the player's treasures, that one chosen; the first without it.
struct TreasureComponentAdvanceArgs {
  int treasure_id = 0;
  int component_id = 0;
};
inline constexpr Route<TreasureComponentAdvanceArgs> TREASURE_COMPONENT_ADVANCE_LAYER{
    "app.views.treasure.TreasureComponentAdvanceLayer"};
// A part at its new level beside a copy of it one level lower.
struct TreasureComponentDisplayArgs {
  std::optional<TreasureComponentData> data{};
  std::optional<TreasureComponentData> old_data{};
};
inline constexpr Route<TreasureComponentDisplayArgs> TREASURE_COMPONENT_ADVANCE_DISPLAY_LAYER{
    "app.views.treasure.TreasureComponentAdvanceDisplayLayer"};

// The player's heroes that an extra skill of a treasure affects.
struct TreasureInfluenceArgs {
  int skill_id = 0;
};
inline constexpr Route<TreasureInfluenceArgs> TREASURE_INFLUENCE_LAYER{"app.views.treasure.TreasureInfluenceLayer"};

}  // namespace tarvo
