// The heroes on the field as a view of the registry's own list: for walks that change nothing and run every tick.
#pragma once

#include <ranges>

#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {

inline auto aliveHeroes(const UnitContext& engine, Camp camp) {
  return engine.units().getAliveUnits(camp) | std::views::filter(&BattleUnit::isHero);
}

// Those that have finished deploying.
inline auto stagedHeroes(const UnitContext& engine, Camp camp) {
  return aliveHeroes(engine, camp) |
         std::views::filter([](const BattleUnit* unit) { return unit->lifespan.deployed(); });
}

}  // namespace tarvo
