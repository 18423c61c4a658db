#include "battle/match/player_input.h"

#include "battle/match/battle_engine.h"
#include "battle/match/unit_registry.h"
#include "battle/record/battle_recorder.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_unit.h"

namespace tarvo {
namespace {

bool takesInput(const BattleEngine& engine) { return engine.recorder().recording() && !engine.result(); }

}  // namespace

std::optional<PickRefusal> playCard(BattleEngine& engine, const CardPtr& hand_card, Vec2 position) {
  const CardPtr card = hand_card;  // the argument may refer into the hand, which is about to change
  const Camp camp = engine.localCamp();
  DeckData& deck = engine.getDeckData(camp);
  if (!takesInput(engine) || std::ranges::count(deck.getHandList(), card) == 0 || card->sending) {
    return PICK_CARD_UNAVAILABLE;
  }
  if (const auto refusal = deck.checkCard(*card)) return refusal;

  const Deployment deployment{.card = card,
                              .camp = camp,
                              .position = position,
                              .direction = engine.getBattleRect(camp).born_dir,
                              .by_hand = true};
  if (engine.mode() != MODE_REALTIME) {
    deck.pickCard(card);
    engine.units().addUnit(deployment);
    return std::nullopt;
  }
  // Sent first, so that a failed send costs nothing.
  engine.units().addUnit(deployment);
  if (!card->sending) return PICK_CARD_SEND_FAILED;
  return deck.pickCard(card);
}

CastCheck castManualSkill(BattleEngine& engine, Skill& skill) {
  constexpr CastCheck not_now = CastCheck::badState("CAST_NOT_NOW");
  if (!takesInput(engine) || skill.caster().camp != engine.localCamp()) return not_now;
  const CastCheck check = skill.previewHandCast();
  return !check || engine.recorder().pushQte(skill) ? check : not_now;
}

}  // namespace tarvo
