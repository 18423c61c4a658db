/*
 * Reduces a camp's living units to one bounded health and energy figure per card, in a single walk
 * where the first unit of a card wins.
 */
#include "battle/match/carried_state.h"

#include <algorithm>
#include <cmath>

#include "battle/match/battle_engine.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {

std::map<int, CarriedState> carriedStates(const BattleEngine& engine, Camp camp) {
  std::map<int, CarriedState> states;
  for (const BattleUnit* unit : engine.units().getAliveUnits(camp)) {
    if (unit->is_summoned || !unit->data || states.contains(unit->data->id)) continue;
    // Without a full health the present one stands for it.
    const double full = unit->base_property.hp > 0 ? unit->base_property.hp : unit->health.hp();
    // A unit with 500 of 2000 health gets 2500; one with 1 of 20000 floors to 0, and the clamp
    // below lifts it to 1.
    const double share =
        full > 0 ? std::floor(unit->health.hp() / full * CarriedState::FULL_HP) : CarriedState::FULL_HP;
    states[unit->data->id] = {
        .hp_ratio = std::clamp(static_cast<int>(share), 1, CarriedState::FULL_HP),
        .energy = std::clamp(static_cast<int>(unit->gauges.energy()), 0, CarriedState::FULL_ENERGY),
        .unit = unit};
  }
  return states;
}

}  // namespace tarvo
