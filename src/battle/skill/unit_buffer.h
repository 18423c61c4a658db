// Copies of unit lists that allocate only in a crowd.
#pragma once

#include <span>

#include "battle/core/battle_fwd.h"
#include "battle/core/stack_list.h"

namespace tarvo {

// A copy of a list of units, for a walk during which the list itself may change: a hit can kill, summon or convert.
using UnitBuffer = StackList<BattleUnit*>;

// Calls `visit` with each unit of `units` as the list stood before the walk began. A list of one, as most target lists
// are, is walked without setting up a copy.
template <typename Visit>
void forEachOfCopy(std::span<BattleUnit* const> units, Visit&& visit) {
  if (units.empty()) return;
  if (units.size() == 1) {
    BattleUnit* const only = units.front();
    visit(*only);
    return;
  }
  for (BattleUnit* unit : UnitBuffer(units)) visit(*unit);
}

}  // namespace tarvo
