// Where a player stands with the tasks. Deeds are counted by countTask() of possessions.h.
#pragma once

#include "config/economy_codes.h"
#include "devserver/player.h"

namespace tarvo::devserver {

// For the main tasks whose target is a place: a level that has been won, a map point that has been explored.
void reachTaskGoal(const Player& player, TASK_TYPE type, int place_id);

}  // namespace tarvo::devserver
