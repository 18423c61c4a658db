// For developers: the agents, obstacles, potential fields and path grid over the map, as the battle constants' debug
// switches ask.
#pragma once

#include "battle/core/display_define.h"
#include "battle/match/battle_view.h"
#include "engine/shapes.h"

namespace tarvo::fight {

// Which drawings show. The battle constants keep them all off.
struct DebugSwitches {
  bool agents = UI_DEBUG_MODE;
  bool grid = ASTAR_DEBUG_MODE;
  bool fields = PF_DEBUG_MODE;
  // The potential fields of every unit's agent in turn, each drawing clearing the one before; else those of agent 3.
  bool every_agent = false;

  bool any() const { return agents || grid || fields; }
};

class DebugOverlay final : public DrawNode {
 public:
  static constexpr int WATCHED_AGENT = 3;
  static constexpr double FULL_POTENTIAL = 300;  // drawn opaque

  explicit DebugOverlay(BattleView battle, DebugSwitches switches = {}) : battle_(battle), switches_(switches) {}

  // The potential fields, on a layer of their own.
  const DrawNode& fields() const { return *fields_; }

 private:
  void initialize() override;
  void update(double dt) override;
  void drawAgents();
  void drawGrid();
  void drawFields();
  void drawAgentFields(int agent);

  BattleView battle_;
  DebugSwitches switches_;
  DrawNode* fields_ = nullptr;
};

}  // namespace tarvo::fight
