// The small decisions that let a battle play itself, and the aiming arrow of a dragged card.
// None of them changes the battle or draws a random number.
#pragma once

#include <optional>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

struct CardSkillRow;

// Whether a skill that is cast by hand has its energy, or its cool-down behind it. False for all other skills.
bool isManualSkillCharged(const Skill& skill);

struct PlayAdvice {
  bool play = false;
  std::optional<Vec2> position = {};  // without one the card lands at its camp's born position
};

// Whether `camp` should play the card now. Spells wait for a worthwhile moment; unknown spells wait for ever.
PlayAdvice rightTimeToPlay(const EffectContext& engine, const UnitData& card, Camp camp);
// The middle of the crowd that the spell card would affect.
Vec2 calcSmartMagicPos(const EffectContext& engine, const UnitData& card, Camp camp);
// How many of the camp's heroes the skill's area would cover, laid round the point.
int calcSkillAffectedNum(const EffectContext& engine, const CardSkillRow& info, Camp camp, Vec2 point);

struct Indicator {
  double degree = 0;               // on the screen, as the local player sees it
  std::optional<double> distance;  // none for an arrow of fixed length
  bool backward = false;           // a fixed arrow that points back down the lane
};

// The arrow from the drag point, as the local player sees it, to whom the card's ultimate would aim at from there.
std::optional<Indicator> indicatorDirection(const EffectContext& engine, Vec2 point, const UnitData& card);

}  // namespace tarvo
