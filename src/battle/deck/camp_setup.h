// What one side brings to a battle.
#pragma once

#include <optional>
#include <vector>

#include "battle/unit/unit_data.h"

namespace tarvo {

struct LordInfo {
  int id = 0;
  int level = 0;
  int star = 0;
  std::optional<int> exp = {};  // only in lists that came from the server

  bool operator==(const LordInfo&) const = default;
};

struct CampSetup {
  std::vector<UnitData> deck = {};  // in the arena, the team
  std::optional<UnitData> laird_unit = {};
  std::vector<LordInfo> laird_info_list = {};  // every lord owned: they all give bonuses
  std::vector<TreasureInfo> treasure_info_list = {};
};

}  // namespace tarvo
