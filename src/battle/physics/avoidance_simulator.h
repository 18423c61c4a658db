// Moves round agents over a plane so that they keep clear of each other and of polygonal obstacles.
//
// Each step, every neighbour and every near obstacle edge limits how fast an agent may go towards it; two agents share
// the giving way by their masses. The agent takes the allowed velocity nearest to the one it prefers, and works its way
// round whoever holds it up. The results depend on the order of the calls alone, and a step allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "base/geometry.h"
#include "base/lists.h"
#include "battle/core/avoidance_playground.h"
#include "battle/physics/velocity_solver.h"

namespace tarvo {

struct AgentDistance {
  double dis_sq = 0;
  int rvo_index = 0;

  friend auto operator<=>(const AgentDistance&, const AgentDistance&) = default;
};

// Agents count from 0 and an index is never reused. Writes to an index that names no agent are ignored; reads give a
// removed agent's last values, and zeros for an index that never was one.
class AvoidanceSimulator {
 public:
  static constexpr int NO_AGENT = -1;
  static constexpr int MAX_NEIGHBORS = 10;
  // A crowd of at most this many agents finds neighbours by testing every other agent, which costs less than keeping
  // the columns up to about a hundred.
  static constexpr size_t SMALL_CROWD = 96;

  explicit AvoidanceSimulator(double time_step) : time_step_(time_step) {}

  void setTimeStep(double time_step) { time_step_ = time_step; }
  void setAgentDefaults(const AgentSettings& settings) { defaults_ = settings; }
  int addAgent(Vec2 position) { return addAgent(position, defaults_); }
  int addAgent(Vec2 position, const AgentSettings& settings);
  void removeAgent(int index);
  bool isAgentExist(int index) const { return agent(index).exists; }

  Vec2 getAgentPosition(int index) const { return agent(index).position; }
  Vec2 getAgentVelocity(int index) const { return agent(index).velocity; }
  Vec2 getAgentPrefVelocity(int index) const { return agent(index).pref_velocity; }
  double getAgentMaxSpeed(int index) const { return agent(index).max_speed; }
  double getAgentRadius(int index) const { return agent(index).radius; }

  void setAgentPosition(int index, Vec2 position);
  void setAgentPrefVelocity(int index, Vec2 velocity) { set(index, &Agent::pref_velocity, velocity); }
  void setAgentMaxSpeed(int index, double speed) { setMobility(index, &Agent::max_speed, speed); }
  void setAgentRadius(int index, double radius) { setReach(index, &Agent::radius, radius); }
  // A unit sets it on every tick, mostly to what it was.
  void setAgentNeighborDist(int index, double distance) { setReach(index, &Agent::neighbor_dist, distance); }
  void setAgentMass(int index, double mass) { set(index, &Agent::mass, mass > 0 ? mass : 1.0); }
  void setAgentFixed(int index, bool fixed) { setMobility(index, &Agent::fixed, fixed); }

  // While the pair (a, b) stands the two agents ignore each other. The pairs (a, b) and (b, a) are separate.
  void insertExclusionAgent(int a, int b);
  void removeExclusionAgent(int a, int b);

  // The agent's nearest neighbours as the last step found them, from place 0; `NO_AGENT` past the last. Only the agents
  // that choose a velocity look for neighbours: one that could not move in the last step has none, nor has one of a
  // small crowd that wished to stand and touched nobody.
  int getAgentAgentNeighbor(int index, int place) const;
  // Replaces `out` by the other agents whose centres lie within `range`: nearest first, ties by index.
  void getAgentAllSortedNeighbors(int index, double range, std::vector<AgentDistance>& out) const;
  // The same agents in the order of their indices, for callers that need no sorting.
  template <typename Visit>
  void forEachAgentInRange(int index, double range, Visit visit) const {
    if (!isAgentExist(index) || !(range > 0)) return;
    const Vec2 center = getAgentPosition(index);
    for (const int other : living_) {
      const double dis_sq = distanceSquared(agents_[static_cast<size_t>(other)].position, center);
      if (dis_sq <= range * range && other != index) visit(AgentDistance{dis_sq, other});
    }
  }
  std::span<const int> agentIndices() const { return living_; }
  // The position of an agent that exists, without the test for an index out of range. A unit reads its agent's
  // position on every tick, so a walk over the living agents reads lines that the tick reads anyway.
  Vec2 livingPosition(int index) const { return living(index).position; }
  // Counts the changes to where the agents stand: steps, placings, arrivals and departures.
  std::uint64_t moves() const { return moves_; }

  // Anticlockwise vertices make a solid block, clockwise ones a fence that keeps agents inside. An edge stops only
  // agents on its open side, so one that was put into a block walks out of it.
  void addObstacle(std::span<const Vec2> vertices);
  // Makes the obstacles added so far take effect.
  void processObstacles();
  int getNumObstacleVertices() const { return static_cast<int>(vertices_.size()); }
  Vec2 getObstacleVertex(int number) const { return vertices_.at(static_cast<size_t>(number)).position; }
  int getNextObstacleVertexNo(int number) const { return vertices_.at(static_cast<size_t>(number)).next; }

  void doStep();

 private:
  // What a unit's tick reads and writes of its agent lies in its first cache line, and so does what a neighbour's limit
  // reads of another agent that stands: of the many that stand, a step reads no more.
  struct alignas(64) Agent {
    Vec2 position;
    Vec2 pref_velocity;
    double radius = 0;
    double max_speed = 0;
    double mass = 1;
    // Every a of a standing pair (a, this agent). An agent stands in one pair at most, with its target, but for a
    // while: the first is kept here, any others apart.
    int excluded_first = NO_AGENT;
    bool excluded_more_too = false;  // whether `excluded_more` holds any
    bool fixed = false;
    bool exists = false;
    // How many of `neighbors` the last step kept. Here, where the markers' refresh clears it.
    std::uint8_t neighbor_count = 0;

    Vec2 velocity;  // a neighbour's limit reads it only of one that moves
    double neighbor_dist = 0;
    double time_horizon = 0;
    double time_horizon_obstacle = 0;
    int detour_side = 0;   // 1 to the left, -1 to the right
    int detour_steps = 0;  // for how many more steps that side is kept
    std::uint32_t max_neighbors = 0;
    // Where the agent stood when it last passed over every obstacle edge, and how near their lines came before it and
    // behind it; none is kept while `edges_open_by` is minus infinity. In the third cache line, which a velocity choice
    // reads too, and so do the nearest two neighbours after it: in a small crowd most of those that choose find no
    // more, and so a step writes and reads them with no line of their own. What follows the neighbours is seldom read.
    alignas(64) Vec2 edges_passed_at;
    double edges_open_by = -std::numeric_limits<double>::infinity();
    double edges_behind_by = 0;
    std::array<AgentDistance, MAX_NEIGHBORS> neighbors;
    std::vector<int> excluded_more;
    std::vector<int> excluding;  // every b of a standing pair (this agent, b), so that leaving costs its own pairs

    bool canMove() const { return !fixed & (max_speed > 0); }
    std::span<const AgentDistance> found() const { return std::span(neighbors).first(neighbor_count); }
    void offerNeighbor(AgentDistance candidate);
    bool excludes(int other) const;
    // Both tell whether they changed the pairs.
    bool exclude(int other);
    bool stopExcluding(int other);
    template <typename Visit>
    void forEachExcluded(Visit visit) const {
      if (excluded_first == NO_AGENT) return;
      visit(excluded_first);
      for (const int other : excluded_more) visit(other);
    }
  };

  // A compact copy of an agent, kept in a column of the plane's x and there in order of y, to find neighbours by
  // sweeping.
  struct Marker {
    Vec2 position;
    double radius = 0;
    double sight = 0;  // its radius and neighbour distance: how far from its centre it notices the rims of others
    int index = 0;
    std::int16_t column = 0;
    bool moves = false;  // whether the agent chooses a velocity this step, and so keeps its neighbours
    // In a small crowd's list: whether a step that leaves the agent standing changes nothing of it, since one already
    // has (its velocity is a positive zero, and adding no move to its position keeps every bit of it).
    bool settled = false;
  };

  struct Vertex {
    Vec2 position;
    int next = 0;
  };

  struct Edge {
    Vec2 start;
    Vec2 along;  // a unit vector; the open side is to its right
    double length = 0;
  };

  const Agent& agent(int index) const {
    return static_cast<size_t>(index) < agents_.size() ? agents_[static_cast<size_t>(index)] : absent();
  }
  static const Agent& absent();
  Agent& living(int index) { return agents_[static_cast<size_t>(index)]; }
  const Agent& living(int index) const { return agents_[static_cast<size_t>(index)]; }
  template <typename T>
  void set(int index, T Agent::*field, T value) {
    if (isAgentExist(index)) living(index).*field = value;
  }
  void setReach(int index, double Agent::*field, double value) {
    if (!isAgentExist(index) || living(index).*field == value) return;
    living(index).*field = value;
    relist(index);
  }
  // For the fields that tell whether the agent can move, which the small crowd's list keeps.
  template <typename T>
  void setMobility(int index, T Agent::*field, T value) {
    if (!isAgentExist(index)) return;
    Agent& changed = living(index);
    const bool could_move = changed.canMove();
    changed.*field = value;
    if (changed.canMove() != could_move) relist(index);
  }

  static std::int16_t columnOf(double x);
  // Puts the marker at the end of the column where it stands: the next sorting puts it in its place.
  void fileMarker(Marker marker);
  // Both out of line: inlined into the large crowd's step, their loops keep fewer of their values in registers.
  [[gnu::noinline]] void sortMarkers();
  [[gnu::noinline]] void findNeighbors();
  void meetWide(const Marker& narrow, const Marker& wide);
  void sweepForStanding();
  // Offers `consider` the markers of a column outwards from `y`, each way until it gives false.
  template <typename Consider>
  static void sweepColumn(const std::vector<Marker>& column, double y, Consider consider) {
    const size_t from =
        utils::lowerBoundWithoutBranches(std::span(column), y, [](const Marker& marker) { return marker.position.y; });
    for (size_t j = from; j < column.size() && consider(column[j]);) ++j;
    for (size_t j = from; j > 0 && consider(column[j - 1]);) --j;
  }
  void meet(const Marker& a, const Marker& b);
  // A small crowd's agents find their neighbours and choose their velocities in one pass over the list; a large one's
  // find them all by the columns first.
  void stepSmallCrowd();
  void stepLargeCrowd();
  void sweepSmallCrowd();
  // The small crowd's positions and radii by place, and the squared distances of the last test, in rows of their own
  // that are tested two places at a time; each step copies them from `crowd_`. As long as `SMALL_CROWD`, which is even.
  struct CrowdLanes {
    double* x;
    double* y;
    double* radius;
    double* dis_sq;
  };
  // The bits of a test are kept in words of this many places.
  static constexpr size_t LANE_WORD = 64;
  CrowdLanes crowdLanes() { return {crowd_x_.data(), crowd_y_.data(), crowd_radius_.data(), crowd_dis_sq_.data()}; }
  static std::uint64_t withinSight(CrowdLanes lanes, size_t first, size_t count, Vec2 center, double sight);
  static bool touchesAny(CrowdLanes lanes, size_t size, size_t own);
  void listCrowd();
  // The listed marker of an agent that exists, or none while the crowd is not listed.
  Marker* listed(int index);
  // Of a listed agent.
  void unlist(int index);
  void relist(int index);
  void moveListed(std::span<const std::uint16_t> listed_at, std::span<const Vec2> chosen);
  // Whether an obstacle edge may limit the agent or touch it: false where the edges' tests would all pass it over.
  bool mayMeetEdges(Agent& self);
  // Whether an obstacle edge may touch an agent that stands, which overlaps an edge only when the edge comes nearer
  // than its rim: the room that the edges left it is measured from there, with no need of its second line, which
  // holds how far it sees of the edges as it walks.
  bool mayTouchEdges(const Agent& self) const;
  bool anyEdgeWithin(Agent& self, double reach);
  // Both add to `limits_`, and give the velocity that would take the agent out of what it overlaps.
  Vec2 limitByObstacles(const Agent& self);
  Vec2 limitByNeighbors(int index);
  bool mayOverlap(const Agent& self, bool edges_near) const;
  // The same test for every obstacle edge alone.
  bool mayOverlapEdge(const Agent& self) const;
  // For an agent that can move, given what `mayMeetEdges` told of it.
  Vec2 chooseVelocity(int index, bool edges_near);
  // One agent's step by the velocity chosen for it, in both crowds' moves: gives where it now stands.
  static Vec2 moveBy(Agent& self, Vec2 velocity, double time_step) {
    const Vec2 position = self.position + velocity * time_step;
    self.velocity = velocity;
    self.position = position;
    return position;
  }
  // Moves each agent of `listed` by the velocity chosen for its place in the list.
  void moveAll(std::span<const int> listed, std::span<const Vec2> chosen) {
    // Worked out in locals, which the stores to the agents cannot be taken to change.
    const double time_step = time_step_;
    const std::span<Agent> agents(agents_);
    for (size_t place = 0; place < listed.size(); ++place) {
      moveBy(agents[static_cast<size_t>(listed[place])], chosen[place], time_step);
    }
  }
  Vec2 steer(Agent& self);
  bool facesOncoming(const Agent& self) const;
  Vec2 detour(Agent& self, Vec2 wish, Vec2 direct);

  double time_step_;
  AgentSettings defaults_;
  std::vector<Agent> agents_;
  std::vector<int> living_;
  std::vector<std::vector<Marker>> columns_;  // from the column `first_column_` on, while the crowd is large
  int first_column_ = 0;
  std::vector<Marker> movers_;  // on their way to another column
  std::vector<Marker> wide_;    // the widest agents, met apart from the sweep
  // The narrow markers that move, which seek their neighbours by sweeping: their columns and places in them. The
  // first `seekers_count_` are this step's; there is room for one more than every agent.
  std::vector<std::pair<size_t, size_t>> seekers_;
  size_t seekers_count_ = 0;
  // The velocities chosen in a step, by the agents' places in `crowd_` or `living_`: apart from the agents, so that
  // one that stands is not touched for it. As large as `seekers_`.
  std::vector<Vec2> chosen_;
  bool any_wide_moves_ = false;  // whether any of them moves
  double widest_narrow_ = 0;     // the radius of the widest of the others
  double farthest_sighted_ = 0;  // of the others that move, the farthest sight
  // A small crowd meets without the columns: every agent, kept up with the agents' positions, sizes and whether they
  // can move, so that a step reads no agent that stands; and the places of those that move this step or have yet to
  // settle. A crowd that has been large is listed anew.
  std::vector<Marker> crowd_;
  std::vector<std::uint16_t> crowd_places_;  // by index, each listed agent's place in `crowd_`
  std::vector<std::uint16_t> crowd_movers_;
  std::vector<double> crowd_x_;
  std::vector<double> crowd_y_;
  std::vector<double> crowd_radius_;
  std::vector<double> crowd_dis_sq_;
  bool crowd_listed_ = true;
  std::vector<Vertex> vertices_;
  std::vector<Edge> edges_;
  double farthest_start_ = 0;  // the largest |x| + |y| of an edge's start
  SpeedLimits limits_;         // of the agent being solved, shared by its solves
  std::uint64_t moves_ = 0;
};

}  // namespace tarvo
