// The hero soul's screens.
#pragma once

#include "frame/route.h"
#include "models/fight/routes.h"

namespace tarvo {

inline constexpr Route<> HERO_SOUL_LAYER{"app.views.soul.HeroSoulLayer"};

struct HeroSoulDifficultyArgs {
  int hero_id = 0;
  int level = 1;
};
inline constexpr Route<HeroSoulDifficultyArgs> HERO_SOUL_DIFFICULTY_LAYER{"app.views.soul.HeroSoulDifficultyLayer"};

// The food of the next attempt differs from the last one's.
struct FoodChangeRemindArgs {
  int food = 0;
  int times = 0;
};
inline constexpr Route<FoodChangeRemindArgs> FOOD_CHANGE_REMIND_LAYER{"app.views.soul.FoodChangeRemindLayer"};

struct HeroSoulBookArgs {
  int stage = 1;
};
// The shared defeat screen; its retry fights the same level again without a new start.
inline constexpr Route<FightResultArgs> HERO_SOUL_LOSE_LAYER{"app.views.soul.HeroSoulLoseLayer"};

inline constexpr Route<HeroSoulBookArgs> HERO_SOUL_BOOK_LAYER{"app.views.soul.HeroSoulBookLayer"};

}  // namespace tarvo
