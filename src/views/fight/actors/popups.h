// The numbers, words and titles that float up from a unit.
#pragma once

#include <string>
#include <vector>

#include "battle/core/battle_observer.h"

namespace tarvo {
class Node;
}

namespace tarvo::fight {

// What a popup says: "-13", "+5", "Attack Up 12.5%", a skill's name. For a layout popup, its layout.
std::string popupWords(const Popup& popup);

// Where a unit's popups start. Each rises for a while; one that comes meanwhile starts at the lowest height that lies
// a step clear of every popup still rising, as far as it has risen, so that two never print over one another. A
// skill's name plate stands at the foot of the column while it shows, and the popups that come meanwhile start above
// it.
class PopupColumn {
 public:
  static constexpr double STEP = 42;  // points: a status word as it swells, over one that has risen for 3 frames
  static constexpr double RISE = 82.0 / 0.9;       // points a second of the slowest popup, a status word
  static constexpr double LIFE = 0.9;              // seconds for which a status word rises
  static constexpr double PLATE_TIME = 80.0 / 60;  // seconds for which a plate shows, to the end of its fading

  void advance(double dt);
  // The height over the lowest at which a popup shown now starts.
  double take();
  // A name plate is shown now, its top `room` points over the lowest place.
  void takePlate(double room);

 private:
  struct Rising {
    double start;
    double age = 0;
    double height() const { return start + RISE * age; }
  };

  std::vector<Rising> rising_;
  double plate_left_ = 0;
  double plate_room_ = 0;
};

// Shows the popup, saying `words`, over the actor of the unit, at the place that it takes of the column. It removes
// itself.
void showPopup(Node& actor, const BattleUnit& unit, const Popup& popup, const std::string& words, PopupColumn& column);

// The banner at the top of the screen that names a treasure as it acts. Nothing for an unknown one.
void showTreasureTitle(Node& ui_layer, int treasure_id);

}  // namespace tarvo::fight
