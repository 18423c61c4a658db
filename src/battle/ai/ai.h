// A battle unit's mind: each think picks a target, then casts, attacks, walks or idles.
#pragma once

#include "battle/core/battle_fwd.h"
#include "battle/unit/unit_context.h"

namespace tarvo {

// All that persists between thinks lives on the unit, so an AI needs no reset when its unit is reborn.
class AI {
 public:
  explicit AI(BattleUnit& owner) : owner_(owner) {}

  void think() const;

 private:
  BattleUnit& owner_;
};

// The behaviour tree, as the units ask for it.
const UnitMind& behaviourTree();

}  // namespace tarvo
