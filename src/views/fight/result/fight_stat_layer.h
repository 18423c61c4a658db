// Who did most in a battle: the five best units of each side by damage dealt, damage taken or healing.
#pragma once

#include "models/fight/routes.h"
#include "ui/view.h"

namespace tarvo {
class ViewRegistry;
}

namespace tarvo::fight {

// One row: a unit of the player's side on the left, the enemy's at the same place on the right.
class FightStatLayerCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "fightstat/FightStatCell.csb"};
  static constexpr double BAR_GROW_SECONDS = 1;

  // A side without an entry is hidden. A bar is the value's share of its scale; it grows from nothing when animated.
  void setData(const StatisticEntry* left, const StatisticEntry* right, std::pair<double, double> scales,
               bool animate = true);

 private:
  void fillHalf(std::string_view half, const StatisticEntry* entry, double scale, bool animate);
};

// The rows of one view of a record: each side's best five, and the scale shared by both sides' bars.
struct FightStatRows {
  std::array<std::vector<const StatisticEntry*>, 2> sides;  // the player's side, then the enemy's
  double total = 0;

  static constexpr int SHOWN = 5;
  static FightStatRows build(const StatisticRecord* record, Statistic kind);
  int count() const { return static_cast<int>(std::max(sides[0].size(), sides[1].size())); }
};

void registerStatLayers(ViewRegistry& views);

}  // namespace tarvo::fight
