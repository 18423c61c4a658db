/*
 * Shows the deck's spendable power as a number and a row of pips, beside the size of the draw pile
 * and the progress to its next card. updatePower sets the whole row, while update only widens the
 * pip that is filling and refreshes the draw pile. energy_tl_ doubles as the sign of a gauge: it
 * stays null without one, and the public methods test it before they touch pips or glow.
 */
#include "views/fight/hud/power_bar.h"

#include <algorithm>

#include "battle/match/battle_view_parts.h"

namespace tarvo::fight {
namespace {

constexpr double WIDE_PIP = 64;
constexpr double PIP_HEIGHT = 18;
constexpr int FILLING_OPACITY = 96;

}  // namespace

PowerBar::PowerBar(ViewBase& scene, const DeckData& deck, double narrow_pip, bool gauge)
    : scene_(scene),
      deck_(deck),
      narrow_pip_(narrow_pip),
      text_power_(scene.get<Text>("Text_Power")),
      cards_left_(scene.get<Text>("Text_NextCardTime")),
      next_card_progress_(scene.get<RadialProgress>("Progress_NextCard")) {
  if (gauge) {
    for (int index = 0; index < PIP_COUNT; ++index) {
      pips_[index] = &scene.get<Widget>(fmt::format("Power_{}", index + 1));
    }
    energy_tl_ = &TimelineNode::create(scene.get("Panel_Deck"), {}, "fight/EnergyActiveNode.csb");
    energy_tl_->stopAndHide();
  }
  updatePower();
  update();
}

void PowerBar::sizePip(int index, double share) {
  pips_[index]->setSize({(index < PowerGauge::HIGH_POWER_DEF ? narrow_pip_ : WIDE_PIP) * share, PIP_HEIGHT});
}

void PowerBar::updatePower() {
  const int power = deck_.spendablePower();
  text_power_.setText(power);
  if (!energy_tl_) return;
  for (int index = 0; index < PIP_COUNT; ++index) {
    // With 3 power and a limit of 9, pips 0 to 2 are opaque, pip 3 is faint and starts at no
    // width, and the rest are invisible.
    const bool filling = index == power && power < deck_.powerLimit();
    pips_[index]->setOpacity(index < power ? Node::OPAQUE : filling ? FILLING_OPACITY : 0);
    sizePip(index, filling ? 0 : 1);
  }
  updateEnergyAnim();
}

void PowerBar::update() {
  const PowerGauge& gauge = deck_.gauge();
  const int power = deck_.spendablePower();
  if (energy_tl_ && !gauge.full() && power >= 0 && power < PIP_COUNT && gauge.powerGrowTime() > 0) {
    // A powerTime of 0.5 against a grow time of 2 gives three quarters of the pip's width.
    sizePip(power, std::clamp(1 - gauge.powerTime() / gauge.powerGrowTime(), 0.0, 1.0));
  }
  const bool draws = !deck_.deckList().empty() && deck_.cardInterval() > 0;
  next_card_progress_.setPercent(draws ? 100 - deck_.nextCardTime() * 100 / deck_.cardInterval() : 0);
  cards_left_.setText(deck_.deckList().size());
}

// Reads energy_tl_ unchecked, so callers must have made sure of the gauge.
void PowerBar::updateEnergyAnim() {
  if (!deck_.isPowerFull()) {
    // The glow outlasts a drop below full power while the growth is quickened.
    if (!energy_enable_) energy_tl_->stopAndHide();
  } else if (!energy_tl_->isVisible()) {
    energy_tl_->setVisible(true);
    energy_tl_->play("power2", true);
  }
}

void PowerBar::setAccelerated(bool accelerated) {
  energy_enable_ = accelerated;
  if (!accelerated || !energy_tl_) return;
  energy_tl_->setVisible(true);
  energy_tl_->play("power1", false, *energy_tl_, [](TimelineNode& node) { node.play("power2", true); });
}

void PowerBar::playDoublePowerEffect() {
  if (!energy_tl_ || std::exchange(double_power_effect_, true)) return;
  TimelineNode::create(scene_.get("FileNode_DoublePower"), {}, "fight/DoublePower1.csb").play("action", true);
}

}  // namespace tarvo::fight
