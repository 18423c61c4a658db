// Whom a unit wants to fight.
#pragma once

#include "battle/core/battle_fwd.h"

namespace tarvo {

struct TargetScan {
  BattleUnit* candidate = nullptr;
  bool may_blink = false;  // the unit is a blinking assassin, and some hero is near enough
};

// The best foe within the unit's `neighbour_range`. That is the nearest, except that a hero within reach comes first,
// and that an assassin looks for shooters and leaves bases for last.
TargetScan scanForTarget(const BattleUnit& unit);

// Whom to march on while no foe is in sight: the base, or in the arena the first fighter. May be null.
BattleUnit* fallbackTarget(const BattleUnit& unit);

}  // namespace tarvo
