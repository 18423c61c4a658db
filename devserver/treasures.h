#pragma once

#include "devserver/player.h"
#include "proto/common.pb.h"

namespace tarvo::devserver {

// The levels of a player's treasures and parts, as an opponent's battle needs them.
pb::TreasureInfo describeTreasures(const Player& player);

}  // namespace tarvo::devserver
