#include "battle/physics/avoidance_simulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo {
namespace {

// The share of an overlap that is undone per second. Undoing it within one step would make crowds shiver.
constexpr double SEPARATION_RATE = 4;
// An agent that makes less than this share of the headway it wants looks for a way round.
constexpr double HELD_UP_SHARE = 0.4;
// Keeping to one side for a while is what gets an agent round a row of others.
constexpr int DETOUR_STEPS = 8;
constexpr int LEFT_SIDE = 1;
constexpr int RIGHT_SIDE = -1;
// Lengths below this give no usable direction.
constexpr double TOUCHING = 1e-6;
constexpr double INFINITE = std::numeric_limits<double>::infinity();
constexpr Vec2 STILL{};

// Directions for parting agents that stand on the very same spot.
constexpr Vec2 PARTINGS[] = {{1, 0}, {0.6, 0.8}, {-0.8, 0.6}, {0, -1}, {-0.6, -0.8}, {0.8, -0.6}, {0, 1}};

Vec2 partingDirection(int from, int to) {
  const Vec2 direction = PARTINGS[static_cast<size_t>(from + to) % std::size(PARTINGS)];
  return from < to ? direction : -direction;
}

bool makesHeadway(Vec2 velocity, Vec2 wish) { return velocity.dot(wish) >= HELD_UP_SHARE * wish.lengthSquared(); }

bool contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

}  // namespace

const AvoidanceSimulator::Agent& AvoidanceSimulator::absent() {
  static const Agent none;
  return none;
}

inline bool AvoidanceSimulator::Agent::excludes(int other) const {
  return excluded_first != NO_AGENT &&
         (excluded_first == other || (excluded_more_too && contains(excluded_more, other)));
}

bool AvoidanceSimulator::Agent::exclude(int other) {
  if (excludes(other)) return false;
  if (excluded_first == NO_AGENT) {
    excluded_first = other;
  } else {
    excluded_more.push_back(other);
    excluded_more_too = true;
  }
  return true;
}

bool AvoidanceSimulator::Agent::stopExcluding(int other) {
  if (excluded_first == NO_AGENT) return false;
  if (excluded_first == other && !excluded_more_too) {
    excluded_first = NO_AGENT;
    return true;
  }
  bool changed = true;
  if (excluded_first == other) {
    excluded_first = excluded_more.back();
    excluded_more.pop_back();
  } else {
    changed = excluded_more_too && std::erase(excluded_more, other) > 0;
  }
  excluded_more_too = !excluded_more.empty();
  return changed;
}

int AvoidanceSimulator::addAgent(Vec2 position, const AgentSettings& settings) {
  const int index = static_cast<int>(agents_.size());
  Agent& added = agents_.emplace_back();
  added.exists = true;
  added.position = position;
  added.velocity = settings.velocity;
  added.radius = settings.radius;
  added.max_speed = settings.max_speed;
  added.neighbor_dist = settings.neighbor_dist;
  added.max_neighbors = static_cast<std::uint32_t>(std::clamp(settings.max_neighbors, 0, MAX_NEIGHBORS));
  added.time_horizon = settings.time_horizon;
  added.time_horizon_obstacle = settings.time_horizon_obstacle;
  living_.push_back(index);
  // Every agent could change columns in one step, which must not allocate.
  if (seekers_.size() <= living_.size()) {
    seekers_.resize(2 * living_.size() + 1);
    chosen_.resize(seekers_.size());
  }
  if (movers_.capacity() < living_.size()) {
    movers_.reserve(2 * living_.size());
    wide_.reserve(2 * living_.size());
  }
  if (crowd_movers_.size() < SMALL_CROWD) {
    crowd_.reserve(SMALL_CROWD);
    crowd_movers_.resize(SMALL_CROWD);
    for (std::vector<double>* lane : {&crowd_x_, &crowd_y_, &crowd_radius_, &crowd_dis_sq_}) lane->resize(SMALL_CROWD);
  }
  // A large crowd does not keep the list up: it is listed anew once the crowd is small again. A small one does not
  // keep the columns: they are filled anew once it grows large.
  crowd_places_.push_back(static_cast<std::uint16_t>(crowd_.size()));
  if (crowd_listed_ && living_.size() <= SMALL_CROWD) {
    crowd_.push_back({.position = position,
                      .radius = added.radius,
                      .sight = added.radius + added.neighbor_dist,
                      .index = index,
                      .moves = added.canMove()});
  } else if (crowd_listed_) {
    crowd_listed_ = false;
    for (const int each : living_) fileMarker({.position = living(each).position, .index = each});
  } else {
    fileMarker({.position = position, .index = index});
  }
  ++moves_;
  limits_.reserve(edges_.size() + MAX_NEIGHBORS + 1);
  return index;
}

void AvoidanceSimulator::removeAgent(int index) {
  if (!isAgentExist(index)) return;
  Agent& removed = living(index);
  removed.exists = false;
  removed.velocity = {};
  removed.neighbor_count = 0;
  // The pairs it stands in go with it, from both sides.
  for (const int b : removed.excluding) living(b).stopExcluding(index);
  removed.forEachExcluded([&](int a) { std::erase(living(a).excluding, index); });
  removed.excluded_first = NO_AGENT;
  removed.excluded_more = {};
  removed.excluded_more_too = false;
  removed.excluding = {};
  std::erase(living_, index);
  ++moves_;
  if (crowd_listed_) {
    unlist(index);
    return;
  }
  for (std::vector<Marker>& column : columns_) {
    std::erase_if(column, [index](const Marker& marker) { return marker.index == index; });
  }
}

void AvoidanceSimulator::insertExclusionAgent(int a, int b) {
  if (isAgentExist(a) && isAgentExist(b) && living(b).exclude(a)) living(a).excluding.push_back(b);
}

void AvoidanceSimulator::removeExclusionAgent(int a, int b) {
  if (isAgentExist(a) && isAgentExist(b) && living(b).stopExcluding(a)) std::erase(living(a).excluding, b);
}

int AvoidanceSimulator::getAgentAgentNeighbor(int index, int place) const {
  const Agent& self = agent(index);
  const auto i = static_cast<size_t>(place);
  return i < self.neighbor_count ? self.found()[i].rvo_index : NO_AGENT;
}

void AvoidanceSimulator::getAgentAllSortedNeighbors(int index, double range, std::vector<AgentDistance>& out) const {
  out.clear();
  forEachAgentInRange(index, range, [&out](AgentDistance found) { out.push_back(found); });
  std::ranges::sort(out);
}

void AvoidanceSimulator::addObstacle(std::span<const Vec2> vertices) {
  const size_t first = vertices_.size();
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices_.push_back({vertices[i], static_cast<int>(first + (i + 1) % vertices.size())});
  }
}

void AvoidanceSimulator::processObstacles() {
  edges_.clear();
  for (const Vertex& vertex : vertices_) {
    const Vec2 span = getObstacleVertex(vertex.next) - vertex.position;
    const double length = span.length();
    if (length > 0) edges_.push_back({vertex.position, span / length, length});
  }
  farthest_start_ = 0;
  for (const Edge& edge : edges_) {
    farthest_start_ = std::max(farthest_start_, std::abs(edge.start.x) + std::abs(edge.start.y));
  }
  for (Agent& each : agents_) each.edges_open_by = -INFINITE;
  limits_.reserve(edges_.size() + MAX_NEIGHBORS + 1);
}

void AvoidanceSimulator::doStep() {
  if (living_.size() <= SMALL_CROWD) {
    stepSmallCrowd();
  } else {
    stepLargeCrowd();
  }
  ++moves_;
}

// All choose from the same state before any moves, so that no agent gains by its index. One that cannot move stands,
// without a call: most of a battle's agents stand to fight.
void AvoidanceSimulator::stepLargeCrowd() {
  sortMarkers();
  findNeighbors();
  // Views held apart from the members, which the choices could otherwise change for all the compiler knows.
  const std::span<const int> indices = living_;
  const std::span<Vec2> chosen = chosen_;
  for (size_t place = 0; place < indices.size(); ++place) {
    const int index = indices[place];
    Agent& self = living(index);
    chosen[place] = self.canMove() ? chooseVelocity(index, mayMeetEdges(self)) : Vec2{};
  }
  moveAll(indices, chosen);
}

// How far an edge's line lies from an agent changes by no more than the agent moves, and the edges stay where they
// are: so long as an agent stays within the room that the edges left it when it last passed over them, it skips them.
bool AvoidanceSimulator::mayMeetEdges(Agent& self) {
  const double sight = self.radius + self.max_speed * std::max(self.time_horizon_obstacle, time_step_);
  const double reach = std::max(sight, self.radius * (1 + 1e-9) + 1e-9);
  const double room = std::min(self.edges_open_by - reach, -self.radius / 2 - self.edges_behind_by);
  if (room > 0 && distanceSquared(self.position, self.edges_passed_at) < room * room) return false;
  return anyEdgeWithin(self, reach);
}

// The tests for an edge look first at its line: an agent is passed over that stands farther than half its radius
// behind it, or farther than `reach` before it, as the edge's own tests measure. When every edge is passed over, the
// agent keeps where it stands and how near the lines come on either side, less a margin far wider than the rounding of
// any clearance over the battlefield.
bool AvoidanceSimulator::anyEdgeWithin(Agent& self, double reach) {
  const double behind = -self.radius / 2;
  double open = INFINITE;
  double closed = -INFINITE;
  bool any = false;
  for (const Edge& edge : edges_) {
    const double clearance = -(self.position - edge.start).dot(edge.along.perpendicular());
    if (clearance < behind) {
      closed = std::max(closed, clearance);
    } else if (clearance > reach) {
      open = std::min(open, clearance);
    } else {
      any = true;  // a NaN, too
    }
  }
  const double margin = 1e-9 * (1 + std::abs(self.position.x) + std::abs(self.position.y) + farthest_start_);
  self.edges_passed_at = self.position;
  self.edges_open_by = any ? -INFINITE : open - margin;
  self.edges_behind_by = closed + margin;
  return any;
}

Vec2 AvoidanceSimulator::limitByObstacles(const Agent& self) {
  const double horizon = std::max(self.time_horizon_obstacle, time_step_);
  const double sight = self.radius + self.max_speed * horizon;
  Vec2 escape;
  for (const Edge& edge : edges_) {
    const Vec2 offset = self.position - edge.start;
    const Vec2 inward = edge.along.perpendicular();
    const double clearance = -offset.dot(inward);
    // Which side of an edge's line an agent stands on follows no pattern, while most edges are out of its sight: one
    // branch for both tests.
    if ((clearance < -self.radius / 2) | (clearance > sight)) continue;
    const Vec2 to_edge = edge.along * std::clamp(offset.dot(edge.along), 0.0, edge.length) - offset;
    const double distance = to_edge.length();
    // An agent set down right on the edge, as on the corner of a lane's outermost tile, belongs to the open side.
    const bool astride = clearance < TOUCHING;
    if (distance > (astride ? self.radius : sight)) continue;
    const Vec2 towards = astride ? inward : to_edge / distance;
    const double gap = (astride ? clearance : distance) - self.radius;
    limits_.add({towards, std::max(gap, 0.0) / horizon});
    escape += towards * (std::min(gap, 0.0) * SEPARATION_RATE);
  }
  return escape;
}

Vec2 AvoidanceSimulator::limitByNeighbors(int index) {
  // The agent and its neighbours, found in this step, all exist.
  const Agent& self = living(index);
  const double horizon = std::max(self.time_horizon, time_step_);
  Vec2 escape;
  for (const auto [dis_sq, other_index] : self.found()) {
    const Agent& other = living(other_index);
    // A standing pair, either way round, makes the two ignore each other. An agent stands in one pair at most but for
    // a while, so the first pairs of both are tested together, without a branch each, and any others apart.
    const bool more = self.excluded_more_too | other.excluded_more_too;
    if ((self.excluded_first == other_index) | (other.excluded_first == index) |
        (more && (self.excludes(other_index) || other.excludes(index)))) {
      continue;
    }
    const double distance = std::sqrt(dis_sq);
    const double gap = distance - self.radius - other.radius;
    const Vec2 towards =
        distance > TOUCHING ? (other.position - self.position) / distance : partingDirection(index, other_index);
    // Whether the other moves follows no pattern: every term is worked out, and those that apply are looked up by it,
    // with no branch. The heavier of the two may use more of a gap, and undoes less of an overlap.
    const bool moves = other.canMove();
    const double share = self.mass / (self.mass + other.mass);
    const double weights[] = {0, share};
    const double weight = weights[moves];
    const double rooms[] = {1, share};
    const double room = std::max(gap, 0.0) * rooms[moves];
    // A standing one recedes at no speed whatever its velocity says, so a still velocity is read in its place: its own
    // lies on a line of which a step needs nothing else of one that stands.
    const Vec2* const velocities[] = {&STILL, &other.velocity};
    const double receding[] = {0, std::max(velocities[moves]->dot(towards), 0.0)};
    limits_.add({towards, room / horizon + receding[moves]});
    escape += towards * (std::min(gap, 0.0) * (1 - weight) * SEPARATION_RATE);
  }
  return escape;
}

// Whether the agent may overlap an obstacle or a neighbour, by tests a little wider than the limits' own: an overlap is
// all that moves an agent that wishes to stand, and most that fight overlap nothing. Written so that a NaN says yes.
bool AvoidanceSimulator::mayOverlap(const Agent& self, bool edges_near) const {
  if (edges_near && mayOverlapEdge(self)) return true;
  for (const auto [dis_sq, other_index] : self.found()) {
    const double touching = self.radius + living(other_index).radius;
    if (!(dis_sq > touching * touching * (1 + 1e-9) + 1e-9)) return true;
  }
  return false;
}

bool AvoidanceSimulator::mayOverlapEdge(const Agent& self) const {
  const double wider = self.radius * (1 + 1e-9) + 1e-9;
  for (const Edge& edge : edges_) {
    // No nearer than the edge's line: either on its closed side, where the limits pass the edge over, or off its open
    // side by the radius at least.
    const double clearance = -(self.position - edge.start).dot(edge.along.perpendicular());
    if (!((clearance < -self.radius / 2) | (clearance >= wider))) return true;
  }
  return false;
}

// The kept room, less the reach of `mayOverlapEdge` in place of the sight of `mayMeetEdges`, which is never less:
// within it, every edge lies behind the agent or farther away than its rim, and `mayOverlapEdge` finds none, as it
// finds none whenever `mayMeetEdges` tells of no edge near.
bool AvoidanceSimulator::mayTouchEdges(const Agent& self) const {
  const double wider = self.radius * (1 + 1e-9) + 1e-9;
  const double room = std::min(self.edges_open_by - wider, -self.radius / 2 - self.edges_behind_by);
  if (room > 0 && distanceSquared(self.position, self.edges_passed_at) < room * room) return false;
  return mayOverlapEdge(self);
}

Vec2 AvoidanceSimulator::chooseVelocity(int index, bool edges_near) {
  Agent& self = living(index);
  if (self.pref_velocity == Vec2{} && !mayOverlap(self, edges_near)) return {};
  limits_.reset(self.max_speed);
  Vec2 escape = edges_near ? limitByObstacles(self) : Vec2{};
  const size_t obstacle_limits = limits_.size();
  escape += limitByNeighbors(index);
  const Vec2 walk = self.pref_velocity == Vec2{} ? Vec2{} : steer(self);
  if (escape == Vec2{}) return walk;
  // Escaping may press on other agents, which is how a pile loosens from the inside, but never on an obstacle.
  return limits_.nearest(walk + escape, obstacle_limits);
}

Vec2 AvoidanceSimulator::steer(Agent& self) {
  const Vec2 wish = nearestAllowedVelocity(self.pref_velocity, self.max_speed, {});
  if (self.detour_steps > 0) {
    // Oncoming agents keep right, or they could step aside the same way for ever.
    if (self.detour_side == LEFT_SIDE && facesOncoming(self)) self.detour_side = RIGHT_SIDE;
    // No sliding back into the notch that the agent has just left.
    limits_.add({wish.perpendicular().normalized() * -self.detour_side, 0});
  }
  const Vec2 direct = limits_.nearest(wish);
  if (self.neighbor_count > 0 && !makesHeadway(direct, wish)) return detour(self, wish, direct);
  if (self.detour_steps > 0) --self.detour_steps;
  return direct;
}

bool AvoidanceSimulator::facesOncoming(const Agent& self) const {
  return std::ranges::any_of(self.found(), [&](AgentDistance neighbor) {
    const Agent& other = living(neighbor.rvo_index);
    return other.canMove() && other.pref_velocity.dot(self.pref_velocity) < 0;
  });
}

// Follows the rim of the obstruction: turns the wish ever further to one side until there is room to move.
Vec2 AvoidanceSimulator::detour(Agent& self, Vec2 wish, Vec2 direct) {
  constexpr Vec2 TURNS[] = {{0.6, 0.8}, {0, 1}, {-0.6, 0.8}, {-0.96, 0.28}};  // cosine and sine
  const Vec2 left = wish.perpendicular();
  if (self.detour_steps == 0) self.detour_side = direct.dot(left) > 0 ? LEFT_SIDE : RIGHT_SIDE;
  self.detour_steps = DETOUR_STEPS;
  // One body for the four turns: unrolled, each turn took a copy of the whole search of `nearest`, code that a detour
  // fetched anew for each turn it tried.
#pragma GCC unroll 1
  for (const Vec2 turn : TURNS) {
    const Vec2 turned = wish * turn.x + left * (turn.y * self.detour_side);
    const Vec2 velocity = limits_.nearest(turned);
    if (makesHeadway(velocity, turned) && velocity.dot(left) * self.detour_side > TOUCHING) return velocity;
  }
  self.detour_side = -self.detour_side;  // a dead end
  return direct;
}

}  // namespace tarvo
