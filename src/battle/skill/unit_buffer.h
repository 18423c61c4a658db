// Copies of unit lists that allocate only in a crowd.
#pragma once

#include <iterator>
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

// Calls `act` with each unit of `units` that `chosen` picks, in the list's order and as the list stood before the
// walk began, asking `chosen` of each unit only after `act` is done with the one before. Until `act` first runs
// nothing can change the list, so it is walked in place up to the first unit picked and only the rest is copied: an
// area or a shot that strikes nobody, as most do in a crowd, copies nothing.
template <typename Chosen, typename Act>
void forEachChosenOfCopy(std::span<BattleUnit* const> units, Chosen&& chosen, Act&& act) {
  for (auto at = units.begin(); at != units.end(); ++at) {
    if (!chosen(**at)) continue;
    const UnitBuffer rest(std::span(std::next(at), units.end()));
    act(**at);
    for (BattleUnit* unit : rest) {
      if (chosen(*unit)) act(*unit);
    }
    return;
  }
}

}  // namespace tarvo
