// The material copies' screens: the three kinds, one kind's difficulties, and the defeat screen that retries a level.
#pragma once

#include "frame/route.h"
#include "models/fight/fight_params.h"

namespace tarvo {

inline constexpr Route<> MATERIAL_COPIES_LAYER{"app.views.copies.MaterialCopiesLayer"};

struct CopiesDifficultyArgs {
  int type = 1;
};
inline constexpr Route<CopiesDifficultyArgs> COPIES_DIFFICULTY_LAYER{"app.views.copies.CopiesDifficultyLayer"};
inline constexpr Route<FightResultArgs> COPIES_LOSE_LAYER{"app.views.copies.CopiesLoseLayer"};

}  // namespace tarvo
