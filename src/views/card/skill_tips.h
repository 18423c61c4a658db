// The pop-up that a finger held on a skill icon shows: the skill's icon, name, description and when it opens.
#pragma once

#include "battle/unit/unit_data.h"
#include "ui/view.h"

namespace tarvo::card {

class SkillTips final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "card/CardSkillTips.csb"};
  static constexpr double WIDTH = 345;  // the room it needs to the right of its point

  // Slots count from 1; slot i is the card's skill after the normal attack and the ultimate. A slot without a skill
  // leaves the tip empty.
  void updateLayer(const UnitData& unit, int slot);
  // Opens to the left of a point that lies too near the right edge of the screen.
  void placeAt(Node& parent, Vec2 world_point);

 private:
  void fill(const SkillDataRow& skill, const UnitInfoRow& unit, int slot);
};

}  // namespace tarvo::card
