// What shows on the battlefield while a card is being played: where it may go, and where it would land.
#pragma once

#include <optional>

#include "battle/match/battle_view.h"
#include "battle/unit/unit_data.h"
#include "engine/shapes.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {

// Where the hand of the opening battle differs from that of the others.
struct HandRules {
  int drag_rings = 7;  // searched round the finger for a place to land, while dragging
  int drop_rings = 7;  // the same for the card that is let go
  // Where on the screen a dragged card goes back to the hand, all four edges outside it; else the hand's panel.
  std::optional<Rect> hand_area{};
  bool drawn_stars = true;       // on the cards drawn into the hand
  bool lit_when_casual = false;  // the whole field lights up only for a card that goes anywhere, not for any but the
                                 // front line's
  bool capped_ring = true;       // a range ring is at most five times its size
  bool building_faces_down = false;
  bool aims = true;  // the dragged card turns an arrow to whom its ultimate would aim at
  // A card dragged out over the field shows the front line, even one that goes anywhere, unless it is an assassin or a
  // spell.
  bool front_line_on_drag = false;
  double narrow_pip = 32;  // the width of the first four power pips
  // The power fills pips and glows when full or quickened; without the gauge only its number shows.
  bool power_gauge = true;
  // The tiles that take the chosen card are tinted, those that refuse it too, and a ghost that cannot land turns red.
  bool tints_fit = true;
  // An arrow of fixed length is as long on the screen whatever the zoom and the unit's size, and short when it points
  // back down the lane.
  bool fixed_arrow_on_screen = false;
};

// The deploy line and, while a card is chosen, the ground that takes it.
class DeployZone {
 public:
  DeployZone(BattleView battle, Battlefield& field, const HandRules& rules = {});

  // Nothing for no chosen card.
  void setPlaceType(std::optional<PlaceType> place_type);
  void showFrontLine() { red_layer_.setVisible(true); }
  // Follows the deploy line.
  void update();

 private:
  void drawTiles();

  BattleView battle_;
  Battlefield& field_;
  HandRules rules_;
  DrawNode& tiles_;
  Node& white_layer_;  // the whole lane
  Node& red_layer_;    // the line
  std::optional<PlaceType> place_type_;
  double drawn_row_ = 0;
};

// The dragged card as the unit or the spell that it will be.
class DragGhost final : public Node {
 public:
  explicit DragGhost(CardPtr card, const HandRules& rules = {}) : card_(std::move(card)), rules_(rules) {}

  void setPlaceable(bool placeable);
  // Turns the arrow, if there is one, to whom the card's ultimate would aim at from here.
  void aim(BattleView battle, double zoom);

 private:
  void initialize() override;
  void addRangeRing();
  void addFigure();
  double fixedArrowLength(const Indicator& target, double zoom) const;

  CardPtr card_;
  HandRules rules_;
  Node* indicator_ = nullptr;
};

}  // namespace tarvo::fight
