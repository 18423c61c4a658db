// The lord screens. Lords live in the deck model (models/deck): getAllLairds, getLairdProperty, the level and star
// rules; the star-up result and the new-lord display are routes of the deck model too.
#pragma once

#include "base/lifetime.h"
#include "battle/unit/unit_data.h"
#include "frame/route.h"

namespace tarvo {

// Every lord on a wheel, owned ones first.
inline constexpr Route<> LAIRD_SCENE{"app.views.laird.LairdScene"};

// What all owned lords add up to, and what a point of each is worth in battle.
struct LairdPropertyPreviewArgs {
  Callback<> cb_func{};  // when it closes
};
inline constexpr Route<LairdPropertyPreviewArgs> LAIRD_PROPERTY_PREVIEW_LAYER{
    "app.views.laird.LairdPropertyPreviewLayer"};

struct LairdUnitArgs {
  CardPtr unit{};
};
// The lord's own skill; and its five character skills, lit up to its star.
inline constexpr Route<LairdUnitArgs> LAIRD_SKILL_PREVIEW_LAYER{"app.views.laird.LairdSkillPreviewLayer"};
inline constexpr Route<LairdUnitArgs> LAIRD_CHARACTER_PREVIEW_LAYER{"app.views.laird.LairdCharacterPreviewLayer"};

// The two bonuses that a lord gives at each of its stars.
struct LairdStarPreviewArgs {
  int laird_id = 0;
};
inline constexpr Route<LairdStarPreviewArgs> LAIRD_STAR_PREVIEW_LAYER{"app.views.laird.LairdStarPreviewLayer"};

}  // namespace tarvo
