// What other features ask of a player's town, and add to its income.
#pragma once

#include <map>

#include "devserver/player.h"

namespace tarvo::devserver {

// What the buildings produce in an hour, by item id.
std::map<int, double> buildingOutput(const Player& player);
// How many more of the item the warehouse takes; most items have no limit.
int storageRoom(const Player& player, int item_id);

// The income that waits at the collection point: what lies outside the town yields so much an hour from now on.
void setHourlyIncome(const Player& player, int item_id, int count);
void addIncome(const Player& player, int item_id, int count);

}  // namespace tarvo::devserver
