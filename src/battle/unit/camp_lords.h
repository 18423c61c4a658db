// What a camp's lords and treasures give the units of the camp: its deck sets it up, and every unit reads it.
#pragma once

#include <algorithm>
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

// What the camp's lords add to damage dealt and take off damage received, in ten-thousandths.
struct LordAttrs {
  double atk = 0;
  double def = 0;
  double ap = 0;
  double apdef = 0;
};

struct CampLords {
  CardPtr lord;                 // the one on the field
  std::vector<LordInfo> owned;  // every lord owned: they all give bonuses
  LordAttrs attrs;
  std::vector<TreasureInfo> treasures;
  std::vector<int> awakened;  // unit ids of the heroes that fight awakened

  bool isAwakened(int unit_id) const { return std::ranges::count(awakened, unit_id) > 0; }
};

}  // namespace tarvo
