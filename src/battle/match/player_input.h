// All that the player in front of the screen, and the scene that shows the battle, may do to it. Cards and ultimates
// become operations: recorded and applied at once or, in a ranked match, sent to the fight server and applied when
// they come back. The rest is heard by the battle's scripts and stories, which records do not keep.
#pragma once

#include <optional>

#include "base/geometry.h"
#include "battle/deck/deck_data.h"
#include "battle/skill/skill.h"

namespace tarvo {

// What became of a card that the player played.
struct CardPlay {
  std::optional<PickRefusal> refusal;  // then nothing changed
  // On its way to the fight server: the card stays in the hand with its cost set aside until the play comes back.
  bool sent = false;
};

// Plays a card of the local camp's hand. `position` is in the attacker's frame: a defender mirrors the touch first.
CardPlay playCard(BattleEngine& engine, const CardPtr& card, Vec2 position);
// How far above its feet the player's finger holds the unit of a card being dropped, on the player's screen: the unit
// lands that much lower than the ground that the finger chose.
double heldHeight(const UnitData& card);

// Casts an ultimate or a lord's skill from its button, in the skill's battle. A refusal changes nothing and carries the
// text to show.
CastCheck castManualSkill(const Skill& skill);

// Lets the local camp's robot play its cards and ultimates, or takes them back into the player's hands.
void setAutoFight(BattleEngine& engine, bool enabled);

// Gives the endless battle's blessing that the player chose to the player's base, in place of the last one, and
// records it. Nothing in other modes.
void chooseBlessing(BattleEngine& engine, int skill_id);

// A lesson on the screen holds the battle, for so many seconds at most, and lets it go again.
void holdBattle(BattleEngine& engine, double seconds);
void releaseBattle(BattleEngine& engine);

// The scene's signals. The opening has played and the fight begins; the battle is over and the result is about to
// show; a story that the battle asked for has closed.
void signalWarBegin(BattleEngine& engine);
void signalWarEnd(BattleEngine& engine, bool won);
void signalStoryOver(BattleEngine& engine);
// A card of the hand has become playable; a unit's ultimate button has come up.
void signalCardPlayable(BattleEngine& engine, const CardPtr& card);
void signalUltimateShown(const BattleUnit& unit);
// A unit has got its figure: the buffs it holds show themselves on it.
void signalFigureMade(const BattleUnit& unit);

}  // namespace tarvo
