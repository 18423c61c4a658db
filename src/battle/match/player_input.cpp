/*
 * Carries a screen's actions into the battle. Playing a card and casting a skill by hand are
 * checked first, and both are refused unless takesInput holds; the other calls go straight to the
 * engine, its rules or its events. A refusal comes back as a value for the screen to show.
 */
#include "battle/match/player_input.h"

#include "base/event_pool.h"
#include "battle/buff/buff_base.h"
#include "battle/core/battle_events.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/wave_rules.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_registry.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

// Input counts only while the recorder is recording and the battle has no result yet.
bool takesInput(const BattleEngine& engine) { return engine.recorder().recording() && !engine.result(); }

}  // namespace

CardPlay playCard(BattleEngine& engine, const CardPtr& hand_card, Vec2 position) {
  const CardPtr card = hand_card;  // the argument may refer into the hand, which is about to change
  const Camp camp = engine.localCamp();
  DeckData& deck = engine.getDeckData(camp);
  // The card must still be in the hand, and one already being sent cannot be played a second time.
  if (!takesInput(engine) || std::ranges::count(deck.getHandList(), card) == 0 || card->sending) {
    return {PICK_CARD_UNAVAILABLE};
  }
  if (const auto refusal = deck.checkCard(*card)) return {refusal};

  const Deployment deployment{.card = card,
                              .camp = camp,
                              .position = position,
                              .direction = engine.getBattleRect(camp).born_dir,
                              .by_hand = true};
  // Asked before pickCard, so that a refusal here leaves the hand as it was.
  if (engine.units().overPeopleLimitAfterWaiting(deployment)) return {PICK_CARD_OUT_OF_PEOPLE_LIMIT};
  if (engine.mode() != MODE_REALTIME) {
    deck.pickCard(card);
    engine.units().addUnit(deployment);
    return {};
  }
  // Sent first, so that a failed send costs nothing.
  engine.units().addUnit(deployment);
  // The flag was unset on entry, so finding it still unset after addUnit means that nothing was
  // sent, and the card stays in the hand.
  if (!card->sending) return {PICK_CARD_SEND_FAILED};
  return {.refusal = deck.pickCard(card), .sent = true};
}

double heldHeight(const UnitData& card) {
  // The scale is in ten-thousandths: a center_y of 80 with a scale of 15000 gives 120, before the
  // common unit scale is applied.
  return card.info->center_y * (card.info->scale / 10000.0) * COMMON_UNIT_SCALE;
}

CastCheck castManualSkill(const Skill& shown) {
  BattleEngine& engine = BattleEngine::of(shown.engine());
  constexpr CastCheck not_now = CastCheck::badState("CAST_NOT_NOW");
  // The screen holds the skill read-only; its caster, which the engine owns, hands out the skill itself.
  const std::vector<SkillSlot*>& own = shown.caster().skill_list;
  // Found by address, so the skill must be the caster's own and not a copy. The end test comes
  // first below, which keeps the iterator from being read when nothing matched.
  const auto found = std::ranges::find(own, &shown);
  if (found == own.end() || !takesInput(engine) || shown.caster().camp != engine.localCamp()) return not_now;
  Skill& skill = skillOf(**found);
  const CastCheck check = skill.previewHandCast();
  // A failed check is returned as it is and nothing is pushed. If the check passes but the
  // recorder does not accept the cast, the answer is not_now.
  return !check || engine.recorder().pushQte(skill) ? check : not_now;
}

void setAutoFight(BattleEngine& engine, bool enabled) { engine.setAutoFightEnabled(enabled); }

void chooseBlessing(BattleEngine& engine, int skill_id) {
  // In every other mode the cast gives null and the choice is dropped without a word.
  if (auto* endless = dynamic_cast<EndlessRules*>(&engine.rules())) endless->fightforeverBless(skill_id);
}

void holdBattle(BattleEngine& engine, double seconds) {
  engine.freeze(seconds);
  // The battle is frozen with or without a scene; the observer hears of it only when there is one.
  if (engine.runWithScene()) engine.observer().onSceneFreezeBegin();
}

void releaseBattle(BattleEngine& engine) { engine.unfreeze(); }

void signalWarBegin(BattleEngine& engine) { engine.events().fireEvent(EVENT_WAR_BEGIN); }

void signalWarEnd(BattleEngine& engine, bool won) { engine.events().fireEvent(EVENT_WAR_END, won); }

void signalStoryOver(BattleEngine& engine) { engine.events().fireEvent(EVENT_STORY_OVER); }

void signalCardPlayable(BattleEngine& engine, const CardPtr& card) {
  engine.events().fireEvent(EVENT_UI_CARD_POWER_FULL, card);
}

void signalUltimateShown(const BattleUnit& unit) { unit.engine().events().fireEvent(EVENT_UI_QTE_OPEN, unit); }

void signalFigureMade(const BattleUnit& unit) {
  for (BuffEntry* buff : unit.buff_list) buffOf(buff)->buffShow();
}

}  // namespace tarvo
