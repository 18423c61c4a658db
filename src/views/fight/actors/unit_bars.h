// The health, energy and life-time bars over a unit's head: blue for a friend, red for a foe.
#pragma once

#include "battle/core/battle_fwd.h"
#include "engine/node.h"

namespace tarvo {
class Text;
}

namespace tarvo::fight {

class UnitBars final : public Node {
 public:
  static constexpr double HP_BAR_SCALE = 0.9;

  // Shields have none, nor have the bases of an arena.
  static bool suits(const BattleUnit& unit);
  explicit UnitBars(const BattleUnit& unit) : unit_(unit) {}

  // Keeps the bars' size and their distance from the head, whatever the scale of the actor that carries them.
  void fitTo(double actor_scale);
  // Brings all the bars up to date, and flashes the health.
  void showHpBar();
  void updateEnergyBar();
  void updateLifeBar();

 private:
  struct Look {
    std::string_view layout;
    double half_width;
    double clearance;
  };

  void initialize() override;
  Look look() const;
  void dress();
  // Answers the fill that holds the top of the health.
  Node& fillHealth();
  void hpBarAction(Node& fill);

  const BattleUnit& unit_;
  Node* hp_bar_ = nullptr;
  Node* extra_hp_bar_ = nullptr;
  // Those that a layout may lack.
  Node* bar_container_ = nullptr;
  Node* energy_bar_ = nullptr;
  Node* life_bar_ = nullptr;
  Text* hp_label_ = nullptr;
  bool in_hp_action_ = false;
};

}  // namespace tarvo::fight
