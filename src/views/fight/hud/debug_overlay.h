// For developers: the agents, obstacles and path grid over the map, as UI_DEBUG_MODE and ASTAR_DEBUG_MODE ask.
#pragma once

#include "battle/core/battle_fwd.h"
#include "engine/shapes.h"

namespace tarvo::fight {

class DebugOverlay final : public DrawNode {
 public:
  explicit DebugOverlay(const BattleEngine& engine) : engine_(engine) {}

 private:
  void initialize() override { setUpdating(true); }
  void update(double dt) override;
  void drawAgents();
  void drawGrid();

  const BattleEngine& engine_;
};

}  // namespace tarvo::fight
