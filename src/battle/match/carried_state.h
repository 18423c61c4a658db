// What a fight leaves a side's cards for the next one, where modes carry it over (the trial): each living card's
// health in ten-thousandths of its full health and its ultimate energy.
#pragma once

#include <map>

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

struct CarriedState {
  static constexpr int FULL_HP = 10000;
  static constexpr int FULL_ENERGY = 100;

  int hp_ratio = 0;  // at least 1 while the unit lives, so that it is never taken for dead
  int energy = 0;
  const BattleUnit* unit = nullptr;
};

// By card id, from the first living unit of the camp built from that card; summons do not count. A card that the map
// lacks has no living unit.
std::map<int, CarriedState> carriedStates(const BattleEngine& engine, Camp camp);

}  // namespace tarvo
