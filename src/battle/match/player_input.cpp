#include "battle/match/player_input.h"

#include "base/event_pool.h"
#include "battle/core/battle_events.h"
#include "battle/match/battle_engine.h"
#include "battle/match/unit_registry.h"
#include "battle/record/battle_recorder.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_unit.h"

namespace tarvo {
namespace {

bool takesInput(const BattleEngine& engine) { return engine.recorder().recording() && !engine.result(); }

}  // namespace

CardPlay playCard(BattleEngine& engine, const CardPtr& hand_card, Vec2 position) {
  const CardPtr card = hand_card;  // the argument may refer into the hand, which is about to change
  const Camp camp = engine.localCamp();
  DeckData& deck = engine.getDeckData(camp);
  if (!takesInput(engine) || std::ranges::count(deck.getHandList(), card) == 0 || card->sending) {
    return {PICK_CARD_UNAVAILABLE};
  }
  if (const auto refusal = deck.checkCard(*card)) return {refusal};

  const Deployment deployment{.card = card,
                              .camp = camp,
                              .position = position,
                              .direction = engine.getBattleRect(camp).born_dir,
                              .by_hand = true};
  if (engine.mode() != MODE_REALTIME) {
    deck.pickCard(card);
    engine.units().addUnit(deployment);
    return {};
  }
  // Sent first, so that a failed send costs nothing.
  engine.units().addUnit(deployment);
  if (!card->sending) return {PICK_CARD_SEND_FAILED};
  return {.refusal = deck.pickCard(card), .sent = true};
}

CastCheck castManualSkill(BattleEngine& engine, Skill& skill) {
  constexpr CastCheck not_now = CastCheck::badState("CAST_NOT_NOW");
  if (!takesInput(engine) || skill.caster().camp != engine.localCamp()) return not_now;
  const CastCheck check = skill.previewHandCast();
  return !check || engine.recorder().pushQte(skill) ? check : not_now;
}

void setAutoFight(BattleEngine& engine, bool enabled) { engine.setAutoFightEnabled(enabled); }

void signalWarBegin(BattleEngine& engine) { engine.events().fireEvent(EVENT_WAR_BEGIN); }

void signalWarEnd(BattleEngine& engine, bool won) { engine.events().fireEvent(EVENT_WAR_END, won); }

void signalStoryOver(BattleEngine& engine) { engine.events().fireEvent(EVENT_STORY_OVER); }

void signalCardPlayable(BattleEngine& engine, const CardPtr& card) {
  engine.events().fireEvent(EVENT_UI_CARD_POWER_FULL, card);
}

void signalUltimateShown(BattleEngine& engine, BattleUnit& unit) { engine.events().fireEvent(EVENT_UI_QTE_OPEN, unit); }

}  // namespace tarvo
