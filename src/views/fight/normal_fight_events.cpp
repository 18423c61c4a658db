// How the card battle's HUD follows the battle.
#include "battle/core/battle_events.h"
#include "battle/match/battle_view_parts.h"
#include "config/client_localize.h"
#include "config/tables/unit_info_config.h"
#include "frame/prompts.h"
#include "views/fight/hud/card_hand.h"
#include "views/fight/hud/power_bar.h"
#include "views/fight/hud/qte_views.h"
#include "views/fight/hud/seq_card_view.h"
#include "views/fight/hud/status_widgets.h"
#include "views/fight/normal_fight_scene.h"

namespace tarvo::fight {

void NormalFightScene::registerGameEvents() {
  onBattleEvent(EVENT_PICK_CARD, [this](const PickCardEvent& pick) { onPickCard(pick.unit_data, pick.camp); });
  // These handlers use the hand, the power bar and the people counter without a check, so they are
  // registered only if buildHand has made them. The HUD therefore has to be built before this
  // runs.
  if (hand_) registerCardEvents();
  registerQteEvents();
  registerStatusEvents();
}

void NormalFightScene::onPickCard(const CardPtr& card, Camp camp) {
  if (camp == battle().localCamp()) return updateHand();
  // Little units, buildings and those whose info marks them as npc 1 are played without a reveal.
  const bool minor =
      card->unit_type == UNIT_TYPE_LITTLE || card->unit_type == UNIT_TYPE_BUILDING || card->info->npc == 1;
  if (!minor) seq_card_view_->addUnit(card);
}

void NormalFightScene::registerCardEvents() {
  // The events tell of both sides. Those that name a camp are filtered by it, so that an enemy's
  // draw does not redraw the local hand.
  const auto isMine = [this](Camp camp) { return camp == battle().localCamp(); };
  onBattleEvent(EVENT_POWER_UP, [this] { updatePower(); });
  // The effect is passed through to the hand's cards; a plain rise in power gives none.
  onBattleEvent(EVENT_COST_UPDATE, [this](std::string_view card_effect) { updatePower(card_effect); });
  onBattleEvent(EVENT_DRAW_CARD, [this, isMine](const DeckData& deck) {
    if (isMine(deck.camp())) updateHand();
  });
  onBattleEvent(EVENT_NET_PICK_DROPPED, [this, isMine](const DroppedPlay& play) {
    if (isMine(play.camp)) hand_->dropPlay(play.card, play.refusal);
  });
  onBattleEvent(EVENT_GET_A_CARD, [this](const CardPtr& card, int /*place*/) {
    hand_->gainCard(card);
    updatePower();
  });
  // The counter moves by one and is not counted anew, so it stays right only while it started from
  // the count read in buildHand and each change is reported once.
  onBattleEvent(EVENT_POPULACE_ADD, [this] {
    populace_list_->add();
    updatePower();
  });
  onBattleEvent(EVENT_POPULACE_DEC, [this] {
    populace_list_->dec();
    updatePower();
  });
  // A play that a freeze or the fight server held back found the field full when its turn came; its card is back.
  onBattleEvent(EVENT_PEOPLE_OVERFLOW, [] { floatMsg(tr("BATTLE_OUT_OF_PEOPLE_LIMIT")); });
  // The same rule was given to the power bar when it was built, so a bar made without a gauge is
  // not asked to show these effects.
  if (handRules().power_gauge) registerGaugeEvents();
}

// A quickened or doubled power glows on the gauge.
void NormalFightScene::registerGaugeEvents() {
  const auto isMine = [this](Camp camp) { return camp == battle().localCamp(); };
  // A skill counts for its caster's side, so the enemy's leaves this gauge as it is.
  onBattleEvent(EVENT_ENERGY_ACTIVE, [this, isMine](const Skill& skill) {
    if (isMine(skill.caster().camp)) power_bar_->setAccelerated(true);
  });
  onBattleEvent(EVENT_ENERGY_UNACTIVE, [this, isMine](const Skill& skill) {
    if (isMine(skill.caster().camp)) power_bar_->setAccelerated(false);
  });
  // No camp is looked at here: the effect plays for the local player whoever set it off.
  onBattleEvent(EVENT_DOUBLE_ENERGY, [this] {
    addOneShotEffect(*ui_layer_, "fight/DoublePower.csb", {width() / 2, height() * 2 / 3});
    power_bar_->playDoublePowerEffect();
  });
}

void NormalFightScene::registerQteEvents() {
  onBattleEvent(EVENT_QTE_START, [this](const BattleUnit& unit) {
    // A base is left out because its skills have buttons of their own, made in buildLordButtons.
    if (qteFilter(unit) && !unit.isBase()) qte_view_->addQteData(unit);
  });
  // Death, cancel and kill share one removal, which itself tells a base from the other units.
  onBattleEvent(EVENT_UNIT_DEAD, [this](const BattleUnit& unit) { removeQteData(unit); });
  onBattleEvent(EVENT_QTE_CANCEL, [this](const BattleUnit& unit) { removeQteData(unit); });
  onBattleEvent(EVENT_QTE_KILL, [this](const BattleUnit& unit) { removeQteData(unit); });
  onBattleEvent(EVENT_UNIT_SILENCE, [this](const BattleUnit& unit) { setQteEnabled(unit, false); });
  onBattleEvent(EVENT_UNIT_SILENCE_END, [this](const BattleUnit& unit) { setQteEnabled(unit, true); });
  // A freeze holds the base's skill buttons just as a pause does.
  onBattleEvent(EVENT_BATTLE_FREEZE, [this] { onPauseChanged(true); });
  onBattleEvent(EVENT_BATTLE_UNFREEZE, [this] { onPauseChanged(false); });
}

void NormalFightScene::onPauseChanged(bool paused) {
  if (!paused && battle().frozen()) return;  // a pause has ended, but not the freeze that it fell into
  for (LordQteView* button : lord_qte_views_) paused ? button->pauseCD() : button->resumeCD();
}

void NormalFightScene::setQteEnabled(const BattleUnit& unit, bool enabled) {
  // Units that the filter turns down have no entry to switch, so their silence is ignored.
  if (!qteFilter(unit)) return;
  if (unit.isBase()) {
    // All these buttons belong to the one base, so its silence switches them together.
    for (LordQteView* button : lord_qte_views_) button->setQteEnabled(enabled);
  } else {
    enabled ? qte_view_->enableQte(unit) : qte_view_->disableQte(unit);
  }
}

void NormalFightScene::registerStatusEvents() {
  // The banner exists only where the layout has a node for it, and the defence lines only in one
  // mode. These checks match the choices in buildHud, so that the handlers can use the pointers
  // freely.
  if (kill_info_) {
    onBattleEvent(EVENT_MULTI_KILL,
                  [this](const MultiKillEvent& kill) { kill_info_->show(kill, battle().localCamp()); });
  }
  if (!defence_line_info_) return;
  onBattleEvent(EVENT_WAVE_PASS, [this] { defence_line_info_->setPass(); });
  // Has to arrive once for each wave, since every call counts one line further; the pass event may
  // repeat.
  onBattleEvent(EVENT_WAVE_NEXT, [this] { defence_line_info_->setNext(); });
}

}  // namespace tarvo::fight
