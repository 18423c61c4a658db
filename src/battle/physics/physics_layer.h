// The flat plane on which units keep out of each other's way, and its fixed mapping to the screen.
//
// The plane's x axis runs with the map's tile columns and its y axis with the rows. A plane unit is one map pixel when
// measured across the screen and half a pixel when measured up it. "Screen" means the map's own pixel space.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <deque>
#include <numbers>
#include <span>
#include <vector>

#include "base/geometry.h"
#include "base/lists.h"
#include "battle/core/battle_define.h"
#include "battle/physics/avoidance_simulator.h"
#include "battle/stage/vector_math.h"

namespace tarvo {

class BattleUnit;

// What the sweeps' visits filter on of an agent's unit, kept by the layer beside the unit's pointer: a visit reads
// these and touches the unit, whose fields lie on four cache lines, only for one that passes.
struct ScanRecord {
  double radius = 0;
  Camp camp = CAMP_NEUTRAL;
  bool alive = false;
  bool untargetable = false;
  bool hero = false;
  bool base = false;

  friend bool operator==(const ScanRecord&, const ScanRecord&) = default;
};

struct Neighbor {
  double dis_sq = 0;
  int rvo_index = 0;
  BattleUnit* unit = nullptr;
  const ScanRecord* record = nullptr;  // the unit's, as it is now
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
  void removeUnit(int index);
  BattleUnit* getFromRvoTable(int index) const {
    return static_cast<size_t>(index) < agents_.size() ? agents_[static_cast<size_t>(index)].unit : nullptr;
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

  // The rounded plane distance between two agents. Inline: the behaviour tree asks it of most units each tick.
  double getDistance(int a, int b) const {
    return utils::vectorDistance(rvo_simulator_.getAgentPosition(a), rvo_simulator_.getAgentPosition(b));
  }

  // Replaces `out` by the other units within `range` of the agent, nearest first, ties by index. Keep `out` between
  // calls and it stops allocating.
  void getAllSortedNeightbors(int index, double range, std::vector<Neighbor>& out) const;
  // The same units, those of `camp` only (any camp for CAMP_BOTH), in no set order: much cheaper when only the best
  // one or a few are wanted, and the visit must come to the same whatever the order. It may ask again.
  template <typename Visit>
  void forEachNeighbor(int index, double range, Camp camp, Visit visit) const {
    const Lease lease(*this);
    collectNeighbors(index, range, camp, lease.found);
    for (const AgentDistance& found : lease.found) visit(neighbor(found.dis_sq, found.rvo_index));
  }
  // The same again, outwards from the agent along the plane's y, and the visit says how far it still cares: it gives
  // the squared distance beyond which no unit matters to it any more, and each side of the sweep stops there. The visit
  // must move no agent.
  template <typename Visit>
  void forEachNeighborOutwards(int index, double range, Camp camp, Visit visit) const {
    // A camp's agents lie on a shelf of their own, which is then swept alone.
    const bool one_camp = camp == CAMP_PLAYER || camp == CAMP_ENEMY;
    const size_t first = one_camp ? shelfOf(camp) : 0;
    sweepOutwards(index, range, {.first = first, .last = one_camp ? first + 1 : SHELVES}, visit);
  }
  // The same for the units of every camp but `camp`, the player's or the enemy's.
  template <typename Visit>
  void forEachOtherNeighborOutwards(int index, double range, Camp camp, Visit visit) const {
    sweepOutwards(index, range, {.first = 0, .last = SHELVES, .skipped = shelfOf(camp)}, visit);
  }
  // A unit's camp has changed. The count of those changes moves on with each.
  void noteCampChanged() { ++camp_changes_; }
  std::uint64_t campChanges() const { return camp_changes_; }
  // A unit's body has changed size.
  void noteResized(const BattleUnit& unit);
  // Something that a scan record holds, but the camp, has changed for the unit: whether it lives, whether it may be
  // targeted. A change of camp comes through `noteCampChanged`.
  void noteUnitChanged(const BattleUnit& unit);
  // At least the largest body among the units of `camp`'s agents, the player's or the enemy's.
  double largestRadius(Camp camp) const;
  // Whether an agent of `camp`, the player's or the enemy's, other than agent `index` stands within `dis_sq` of it,
  // measured as the outward sweeps measure.
  bool anyNeighborWithin(int index, Camp camp, double dis_sq) const;

  std::vector<PhysicsDebugLine> debugLines() const;

 private:
  // The shelves that a sweep walks, in their order.
  struct Shelves {
    size_t first;
    size_t last;               // past the last one
    size_t skipped = SHELVES;  // one among them that it passes over, if any
  };
  template <typename Visit>
  void sweepOutwards(int index, double range, Shelves swept, Visit visit) const {
    if (!rvo_simulator_.isAgentExist(index) || !(range > 0)) return;
    refreshIndex();
    Sweep<Visit> sweep{*this, rvo_simulator_.getAgentPosition(index), range * range, range * range, index, visit};
    for (size_t shelf = swept.first; shelf < swept.last; ++shelf) {
      if (shelf == swept.skipped) continue;
      const std::vector<Placed>& placed = shelves_[shelf];
      const auto middle = placed.begin() + std::ptrdiff_t(utils::lowerBoundWithoutBranches(std::span(placed),
                                                                                           sweep.center.y, &Placed::y));
      for (auto at = middle; at != placed.end() && sweep.offer(*at);) ++at;
      for (auto at = middle; at != placed.begin() && sweep.offer(*std::prev(at));) --at;
    }
  }

  Neighbor neighbor(double dis_sq, int index) const {
    const Agent& agent = agents_[static_cast<size_t>(index)];
    assert(agent.record == recordOf(*agent.unit));  // every change to a record's fields has been told
    return {dis_sq, index, agent.unit, &agent.record};
  }
  static ScanRecord recordOf(const BattleUnit& unit);

  // The camera looks along the plane's diagonal, 30 degrees above the ground.
  static constexpr double COS_45 = std::numbers::sqrt2 / 2;

  // An agent of the camp index, by the plane's y, where it stood when the index was last brought up to date.
  struct Placed {
    double y = 0;
    int rvo_index = 0;
    double x = 0;

    Vec2 position() const { return {x, y}; }
  };
  // One outward sweep. Its test of each agent is inline: a sweep meets several agents beyond the range for each
  // that it visits, and a call for each would cost more than the test.
  template <typename Visit>
  struct Sweep {
    // False once the rest of this side lies beyond what is cared for: their distance is at least that along y.
    [[gnu::always_inline]] bool offer(const Placed& placed) {
      const double along = placed.y - center.y;
      if (along * along > cared) return false;
      const double dis_sq = distanceSquared(placed.position(), center);
      if (dis_sq <= range_sq && placed.rvo_index != index) {
        cared = std::min(cared, visit(layer.neighbor(dis_sq, placed.rvo_index)));
      }
      return true;
    }

    const PhysicsLayer& layer;
    Vec2 center;
    double range_sq;
    double cared;
    int index;
    Visit& visit;
  };
  // The index's three shelves: the player's camp, the enemy's, and any other.
  static constexpr size_t SHELVES = 3;
  static size_t shelfOf(Camp camp);

  // A list of found agents for one query at a time, so that a visit may ask again.
  struct Lease {
    explicit Lease(const PhysicsLayer& layer);
    ~Lease() { --layer.depth_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    const PhysicsLayer& layer;
    std::vector<AgentDistance>& found;
  };

  void collectNeighbors(int index, double range, Camp camp, std::vector<AgentDistance>& out) const;
  void collectFromShelf(size_t shelf, Vec2 center, int index, double range, std::vector<AgentDistance>& out) const;
  // Brings the camp index up to where the agents stand and to the units' camps. Arrivals and departures are filed as
  // they come.
  void refreshIndex() const;
  void reorderIndex() const;
  void refileIndex() const;
  void measureRadii() const;

  AvoidanceSimulator rvo_simulator_;
  // By agent: its unit, and the unit's record beside it on the same cache line, mostly, with the camp as of the index.
  struct Agent {
    BattleUnit* unit = nullptr;
    ScanRecord record;
  };
  mutable std::vector<Agent> agents_;
  // The living agents of units, by camp and kept in order of y, as the agents last moved.
  mutable std::array<std::vector<Placed>, SHELVES> shelves_;
  mutable std::vector<bool> shelved_;  // by agent: whether it is on a shelf
  mutable std::uint64_t indexed_moves_ = UINT64_MAX;
  mutable std::uint64_t indexed_camp_changes_ = 0;
  std::uint64_t camp_changes_ = 0;
  mutable std::array<double, SHELVES> largest_radii_{};  // by shelf, while `radii_measured_`
  mutable bool radii_measured_ = false;
  mutable std::deque<std::vector<AgentDistance>> found_lists_;  // by depth; a deque keeps them in place
  mutable size_t depth_ = 0;
};

}  // namespace tarvo
