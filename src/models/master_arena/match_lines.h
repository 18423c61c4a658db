// The player's three lines of a best of three, as the master arena and the union war keep them: the cards that the line
// editor offers, the lines written for the server, and the player's side and description for the match runner.
#pragma once

#include <array>
#include <vector>

#include "models/deck/deck_vo.h"
#include "models/master_arena/master_arena_manager_proxy.h"

namespace TarvoProto::master_arena {
class DeckSet;
}

namespace tarvo {

using MatchLines = std::array<DeckPtr, MATCHES>;

// Every card but the magic ones, those in the chosen deck first, then those in the arena's, then the higher level,
// then the stronger.
std::vector<CardPtr> lineEditorCards();
// Lines numbered from 1, each with its cards and lord.
void writeLines(const MatchLines& lines, TarvoProto::master_arena::DeckSet& set);
// The lines' cards and lords, with all the lords the player owns and the treasures.
MatchSide ownMatchSide(const MatchLines& lines);
PlayerDesc ownMatchDesc();

}  // namespace tarvo
