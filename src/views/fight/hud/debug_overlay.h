// For developers: the agents, obstacles and path grid over the map, as UI_DEBUG_MODE and ASTAR_DEBUG_MODE ask.
#pragma once

#include "battle/match/battle_view.h"
#include "engine/shapes.h"

namespace tarvo::fight {

class DebugOverlay final : public DrawNode {
 public:
  explicit DebugOverlay(BattleView battle) : battle_(battle) {}

 private:
  void initialize() override { setUpdating(true); }
  void update(double dt) override;
  void drawAgents();
  void drawGrid();

  BattleView battle_;
};

}  // namespace tarvo::fight
