// The flat plane on which units keep out of each other's way, and its fixed mapping to the screen.
//
// The plane's x axis runs with the map's tile columns and its y axis with the rows. A plane unit is one map pixel when
// measured across the screen and half a pixel when measured up it. "Screen" means the map's own pixel space.
#pragma once

#include <numbers>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "battle/physics/avoidance_simulator.h"

namespace tarvo {

class BattleUnit;

struct Neighbor {
  double dis_sq = 0;
  int rvo_index = 0;
  BattleUnit* unit = nullptr;
};

// A stroke of the developer overlay, in screen positions.
struct PhysicsDebugLine {
  enum Kind { AGENT, PREFERRED_VELOCITY, OBSTACLE };

  Kind kind;
  Vec2 from;
  Vec2 to;
};

class PhysicsLayer {
 public:
  explicit PhysicsLayer(double tick_interval) : rvo_simulator_(tick_interval) {}

  // The mapping is linear, so it serves for directions and velocities as well as for points.
  static Vec2 convertToPhysics2D(Vec2 screen) {
    return {(screen.x - 2 * screen.y) * COS_45, (-screen.x - 2 * screen.y) * COS_45};
  }
  static Vec2 getScreenPos(Vec2 plane) { return {(plane.x - plane.y) * COS_45, -(plane.x + plane.y) * COS_45 / 2}; }
  // The plane vector from screen position b to screen position a.
  static Vec2 getPos2PosDir(Vec2 a, Vec2 b) { return convertToPhysics2D(a - b); }
  static double getDisFromScreen(Vec2 a, Vec2 b);
  // Keeps a screen position's tile column and reflects its row about the row of the screen position `center`.
  static Vec2 mirror(Vec2 screen, Vec2 center);

  AvoidanceSimulator& simulator() { return rvo_simulator_; }
  const AvoidanceSimulator& simulator() const { return rvo_simulator_; }

  // An outline drawn anticlockwise on the screen is a block, one drawn clockwise a fence.
  void addBlockPolygen(std::span<const std::vector<Vec2>> outlines);
  // Gives the unit an agent at its `position`, standing still, and sets its `rvo_index`.
  void addUnitInfo(BattleUnit& unit);
  void removeUnit(int index) { rvo_simulator_.removeAgent(index); }
  BattleUnit* getFromRvoTable(int index) const {
    return static_cast<size_t>(index) < rvo_table_.size() ? rvo_table_[static_cast<size_t>(index)] : nullptr;
  }

  void update() { rvo_simulator_.doStep(); }

  void setFixed(int index, bool fixed) { rvo_simulator_.setAgentFixed(index, fixed); }
  void insertExclusion(int a, int b) { rvo_simulator_.insertExclusionAgent(a, b); }
  void removeExclusion(int a, int b) { rvo_simulator_.removeExclusionAgent(a, b); }
  void setAgentMaxSpeed(int index, double speed) { rvo_simulator_.setAgentMaxSpeed(index, speed); }

  // These three speak screen positions; the simulator's operations of the same names speak plane positions.
  Vec2 getAgentPosition(int index) const { return getScreenPos(rvo_simulator_.getAgentPosition(index)); }
  void setAgentPosition(int index, Vec2 screen);
  Vec2 getAgentVelocity(int index) const;

  // The rounded plane distance between two agents.
  double getDistance(int a, int b) const;

  // Replaces `out` by the other units within `range` of the agent, nearest first, ties by index. Keep `out` between
  // calls and it stops allocating.
  void getAllSortedNeightbors(int index, double range, std::vector<Neighbor>& out) const;
  // The same units in the order they were added: much cheaper when only the best one or a few are wanted.
  template <typename Visit>
  void forEachNeighbor(int index, double range, Visit visit) const {
    rvo_simulator_.forEachAgentInRange(index, range, [&](AgentDistance found) {
      if (BattleUnit* unit = getFromRvoTable(found.rvo_index)) visit(Neighbor{found.dis_sq, found.rvo_index, unit});
    });
  }

  std::vector<PhysicsDebugLine> debugLines() const;

 private:
  // The camera looks along the plane's diagonal, 30 degrees above the ground.
  static constexpr double COS_45 = std::numbers::sqrt2 / 2;

  AvoidanceSimulator rvo_simulator_;
  std::vector<BattleUnit*> rvo_table_;
};

}  // namespace tarvo
