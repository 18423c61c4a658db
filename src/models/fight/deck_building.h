// Completing the two sides of a battle's description.
#pragma once

#include "base/result.h"
#include "models/fight/fight_params.h"

namespace tarvo {

// Fills in the enemy as the mode has it, and gives the player their present deck, lord and treasures where the
// description names none. Fails for a level or an NPC deck that the tables lack.
Result<> buildDecks(FightParams& params);

// A lord of one star, with nothing else raised.
std::optional<UnitData> plainLord(int lord_id, int level);

}  // namespace tarvo
