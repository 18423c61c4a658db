#pragma once

#include <map>

#include "devserver/player.h"
#include "proto/common.pb.h"

namespace tarvo::devserver {

// The parts' levels are in the Estate.
struct Treasures {
  std::map<int, int> levels;

  TARVO_STORED(Treasures, levels)
};

// The levels of a player's treasures and parts, as an opponent's battle needs them.
pb::TreasureInfo describeTreasures(const Player& player);

}  // namespace tarvo::devserver
