// The two things that the player in front of the screen can do to a battle. Both become operations: recorded and
// applied at once or, in a ranked match, sent to the fight server and applied when they come back.
#pragma once

#include <optional>

#include "base/geometry.h"
#include "battle/deck/deck_data.h"
#include "battle/skill/skill.h"

namespace tarvo {

// Plays a card of the local camp's hand. `position` is in the attacker's frame: a defender mirrors the touch first.
// A refusal changes nothing.
std::optional<PickRefusal> playCard(BattleEngine& engine, const CardPtr& card, Vec2 position);

// Casts an ultimate or a lord's skill from its button. A refusal changes nothing and carries the text to show.
CastCheck castManualSkill(BattleEngine& engine, Skill& skill);

}  // namespace tarvo
