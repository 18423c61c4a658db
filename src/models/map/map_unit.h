// One unit of a defence layout, placed or in the hand.
#pragma once

#include "base/tile_map_data.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

struct MapUnitVO {
  int id = 0;
  CardPtr unit_data{};
  int index = 0;       // its key in the layout
  TilePos tile_pos{};  // (0, 0) until it is placed
};

}  // namespace tarvo
