// The numbers, words and titles that float up from a unit.
#pragma once

#include <array>
#include <string>

#include "battle/core/battle_observer.h"

namespace tarvo {
class Node;
}

namespace tarvo::fight {

// What a popup says: "-13", "+5", "Attack Up 12.5%", a skill's name. For a layout popup, its layout.
std::string popupWords(const Popup& popup);

// The places, one over another, where a unit's popups start. A popup has risen clear of its place after a while; one
// that comes sooner starts at the lowest place still free, so that two never lie on one spot while they rise. A skill's
// name plate stands at the foot of the column while it shows, and the popups that come meanwhile start above it.
class PopupColumn {
 public:
  static constexpr int PLACES = 4;
  static constexpr double STEP = 36;               // points of the popup's own size, more than its text is high
  static constexpr double CLEAR = 0.25;            // seconds
  static constexpr double PLATE_TIME = 80.0 / 60;  // seconds for which a plate shows, to the end of its fading

  void advance(double dt);
  // The height of the place that a popup shown now takes, over the lowest.
  double take();
  // A name plate is shown now, its top `room` points over the lowest place.
  void takePlate(double room);

 private:
  std::array<double, PLACES> busy_{};  // seconds left until each place is clear
  double plate_left_ = 0;
  double plate_room_ = 0;
};

// Shows the popup, saying `words`, over the actor of the unit, at the place that it takes of the column. It removes
// itself.
void showPopup(Node& actor, const BattleUnit& unit, const Popup& popup, const std::string& words, PopupColumn& column);

// The banner at the top of the screen that names a treasure as it acts. Nothing for an unknown one.
void showTreasureTitle(Node& ui_layer, int treasure_id);

}  // namespace tarvo::fight
