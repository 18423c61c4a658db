// What shows on the battlefield while a card is being played: where it may go, and where it would land.
#pragma once

#include "battle/unit/unit_data.h"
#include "engine/shapes.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {

// The deploy line and, while a card is chosen, the ground that takes it.
class DeployZone {
 public:
  DeployZone(const BattleEngine& engine, Battlefield& field);

  // Nothing for no chosen card.
  void setPlaceType(std::optional<PlaceType> place_type);
  // Follows the deploy line.
  void update();

 private:
  void drawTiles();

  const BattleEngine& engine_;
  Battlefield& field_;
  DrawNode& tiles_;
  Node& white_layer_;  // the whole lane
  Node& red_layer_;    // the line
  std::optional<PlaceType> place_type_;
  double drawn_row_ = 0;
};

// The dragged card as the unit or the spell that it will be.
class DragGhost final : public Node {
 public:
  explicit DragGhost(CardPtr card) : card_(std::move(card)) {}

  void setPlaceable(bool placeable);
  // Turns the arrow, if there is one, to whom the card's ultimate would aim at from here.
  void aim(const BattleEngine& engine);

 private:
  void initialize() override;
  void addRangeRing();
  void addFigure();

  CardPtr card_;
  Node* indicator_ = nullptr;
};

}  // namespace tarvo::fight
