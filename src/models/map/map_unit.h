// One unit of a defence layout, placed or in the hand.
#pragma once

#include "base/tile_map_data.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

// The values are those of the town's placed units, whose views the layout editor shares.
enum class MapUnitState : int { NONE = -1, IDLE = 30, IDLE_CLICK = 40 };

struct MapUnitVO {
  int id = 0;
  CardPtr unit_data{};
  int index = 0;       // its key in the layout
  TilePos tile_pos{};  // (0, 0) until it is placed
  MapUnitState state = MapUnitState::IDLE;

  // The side of its square footprint, from its unit row; 1 without one.
  TileExtent tileSize() const;
  void setPosition(int x, int y) { tile_pos = {x, y}; }

  static MapUnitState findNormalState(MapUnitState state) {
    return state == MapUnitState::IDLE_CLICK ? MapUnitState::IDLE : state;
  }
  static MapUnitState findClickState(MapUnitState state) {
    return state == MapUnitState::IDLE ? MapUnitState::IDLE_CLICK : state;
  }
};

}  // namespace tarvo
