// What one side brings to a battle.
#pragma once

#include <optional>
#include <vector>

#include "battle/unit/camp_lords.h"
#include "battle/unit/unit_data.h"

namespace tarvo {

struct CampSetup {
  std::vector<UnitData> deck = {};  // in the arena, the team
  std::optional<UnitData> laird_unit = {};
  std::vector<LordInfo> laird_info_list = {};  // every lord owned: they all give bonuses
  std::vector<TreasureInfo> treasure_info_list = {};
};

}  // namespace tarvo
