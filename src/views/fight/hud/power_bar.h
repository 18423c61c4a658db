// The power pips, the draw pile and their animations, on the nodes of a fight scene's layout.
#pragma once

#include <array>

#include "battle/match/battle_view.h"
#include "engine/sprite.h"
#include "ui/timeline_node.h"
#include "ui/view.h"

namespace tarvo::fight {

class PowerBar {
 public:
  // `narrow_pip` is the width of the first pips, which fill twice as fast. Without a gauge, the number of the power and
  // the draw pile are all that shows.
  PowerBar(ViewBase& scene, const DeckData& deck, double narrow_pip, bool gauge = true);

  void updatePower();
  // Each frame: the filling pip and the time to the next card.
  void update();
  // A skill makes the power grow faster. Both animations play on the gauge alone.
  void setAccelerated(bool accelerated);
  void playDoublePowerEffect();

 private:
  static constexpr int PIP_COUNT = 9;

  void sizePip(int index, double share);
  void updateEnergyAnim();

  ViewBase& scene_;
  const DeckData& deck_;
  double narrow_pip_;
  std::array<Widget*, PIP_COUNT> pips_{};  // null without a gauge
  Text& text_power_;
  Text& cards_left_;
  RadialProgress& next_card_progress_;
  TimelineNode* energy_tl_ = nullptr;
  bool energy_enable_ = false;
  bool double_power_effect_ = false;
};

}  // namespace tarvo::fight
