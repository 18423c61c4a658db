// Battles that need no player and no server: for the gallery, the driver and benchmarks.
#pragma once

#include <vector>

#include "models/fight/routes.h"

namespace tarvo::fight {

// A complete description of a battle of that mode, with a fixed seed. Without `card_ids` the player has a mixed deck.
FightParams sampleFightParams(BattleMode mode = MODE_PVE, std::vector<int> card_ids = {}, int level = 10);
// The same, loaded.
FightArgs sampleFight(BattleMode mode = MODE_PVE);
// The first boss of the boss teams.
CardPtr sampleBoss();
// Statistics of a battle of seven units against three, with a summoned unit and a spell.
FightStatArgs sampleStatistics();

}  // namespace tarvo::fight
