/*
 * Chooses one card from the hand by either of two policies and puts it on the field. Both policies
 * hold a card's real-time cost against the deck's power and then ask rightTimeToPlay; pickCard has
 * the deck accept the card before it adds the unit.
 */
#include "battle/ai/card_picker.h"

#include "battle/ai/auto_play.h"
#include "battle/deck/deck_data.h"
#include "battle/skill/effect_context.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

struct Choice {
  CardPtr card;
  std::optional<Vec2> position;
};

bool isAffordable(const DeckData& deck, const UnitData& card) { return card.variables.power_realtime <= deck.power(); }

Choice chooseFront(const EffectContext& engine, const DeckData& deck) {
  for (const CardPtr& card : deck.getHandList()) {
    // Stops instead of skipping, so power is saved for the card in front rather than spent on
    // those behind it.
    if (!isAffordable(deck, *card)) break;
    const PlayAdvice advice = rightTimeToPlay(engine, *card, deck.camp());
    if (advice.play) return {card, advice.position};
    if (!card->isMagic()) break;
  }
  return {};
}

Choice chooseCheapest(const EffectContext& engine, const DeckData& deck) {
  Choice best;
  for (const CardPtr& card : deck.getHandList()) {
    if (!isAffordable(deck, *card)) continue;
    // Ranks by base cost, although the line above judged affordability by real-time cost.
    if (best.card && card->baseProperty().power >= best.card->baseProperty().power) continue;
    const PlayAdvice advice = rightTimeToPlay(engine, *card, deck.camp());
    if (advice.play) best = {card, advice.position};
  }
  return best;
}

}  // namespace

CardPtr pickCard(EffectContext& engine, Camp camp, PickOptions options) {
  DeckData& deck = engine.getDeckData(camp);
  const Choice choice =
      options.selector == CardSelector::FRONT ? chooseFront(engine, deck) : chooseCheapest(engine, deck);
  // An answer with a value is a refusal. The deck is asked only when a card was chosen, and a
  // refused card adds no unit.
  if (!choice.card || deck.pickCard(choice.card, options.is_player_robot).has_value()) return choice.card;

  const BattleRect& rect = engine.getBattleRect(camp);
  engine.units().addUnit({.card = choice.card,
                          .camp = camp,
                          .position = choice.position ? *choice.position : rect.calcBornPos(),
                          .direction = rect.born_dir,
                          .no_record = options.no_record});
  return choice.card;
}

}  // namespace tarvo
