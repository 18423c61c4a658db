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
// Agents wider than this, as buildings, lords and grown bodies are, are met one by one rather than by the sweep, so
// that a few of them do not widen every agent's band. Most of a crowd is much narrower.
constexpr double WIDE_RADIUS = 56;
// Above the reach of a crowd's agents, so that an agent sweeps its own column and mostly one more: each column swept
// costs a search, and a crowd is dense enough that narrower columns cost more searches than they save meetings.
constexpr double COLUMN_WIDTH = 192;
// Agents beyond the outermost columns stand in them.
constexpr std::int16_t FARTHEST_COLUMN = 4096;

// Where a column starts along x: exact, a whole number of widths. An agent stands in a column that starts at most a
// hair to its right, where its x over the width rounds up to a whole number.
double columnStart(int column) { return column * COLUMN_WIDTH; }

// Directions for parting agents that stand on the very same spot.
constexpr Vec2 PARTINGS[] = {{1, 0}, {0.6, 0.8}, {-0.8, 0.6}, {0, -1}, {-0.6, -0.8}, {0.8, -0.6}, {0, 1}};

Vec2 partingDirection(int from, int to) {
  const Vec2 direction = PARTINGS[static_cast<size_t>(from + to) % std::size(PARTINGS)];
  return from < to ? direction : -direction;
}

bool makesHeadway(Vec2 velocity, Vec2 wish) { return velocity.dot(wish) >= HELD_UP_SHARE * wish.lengthSquared(); }

bool contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

// The order of `AgentDistance` for distances that are never NaN, in fewer branches than its three-way comparison.
inline bool nearer(AgentDistance a, AgentDistance b) {
  return (a.dis_sq < b.dis_sq) | ((a.dis_sq == b.dis_sq) & (a.rvo_index < b.rvo_index));
}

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
  added.neighbors = std::make_unique<std::array<AgentDistance, MAX_NEIGHBORS>>();
  living_.push_back(index);
  places_.push_back(position);
  fileMarker({.position = position, .index = index});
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
  }
  // A large crowd does not keep the list up: it is listed anew once the crowd is small again.
  if (crowd_listed_ && living_.size() <= SMALL_CROWD) {
    crowd_.push_back(
        {.position = position, .radius = added.radius, .sight = added.radius + added.neighbor_dist, .index = index});
  } else {
    crowd_listed_ = false;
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
  removed.neighbors.reset();
  // The pairs it stands in go with it, from both sides.
  for (const int b : removed.excluding) living(b).stopExcluding(index);
  removed.forEachExcluded([&](int a) { std::erase(living(a).excluding, index); });
  removed.excluded_first = NO_AGENT;
  removed.excluded_more = {};
  removed.excluded_more_too = false;
  removed.excluding = {};
  std::erase(living_, index);
  if (crowd_listed_) std::erase_if(crowd_, [index](const Marker& marker) { return marker.index == index; });
  ++moves_;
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
    chosen[place] = living(index).canMove() ? chooseVelocity(index) : Vec2{};
  }
  moveAll(indices, chosen);
}

// The floor of x / COLUMN_WIDTH within the outermost columns, with the whole part cut towards zero and taken one down
// below a negative fraction: `std::floor` is a call or a long sequence on the processors that lack its instruction.
std::int16_t AvoidanceSimulator::columnOf(double x) {
  const double number = x / COLUMN_WIDTH;
  if (!(number >= 1 - FARTHEST_COLUMN)) return -FARTHEST_COLUMN;
  if (!(number < FARTHEST_COLUMN)) return FARTHEST_COLUMN;
  const int whole = static_cast<int>(number);
  return static_cast<std::int16_t>(whole - (number < whole));
}

void AvoidanceSimulator::fileMarker(Marker marker) {
  marker.column = columnOf(marker.position.x);
  if (columns_.empty()) first_column_ = marker.column;
  if (marker.column < first_column_) {
    columns_.insert(columns_.begin(), static_cast<size_t>(first_column_ - marker.column), {});
    first_column_ = marker.column;
  }
  const auto place = static_cast<size_t>(marker.column - first_column_);
  if (place >= columns_.size()) columns_.resize(place + 1);
  columns_[place].push_back(marker);
}

// Agents move a little at a time: a few change columns, and an insertion sort puts each column back in order.
void AvoidanceSimulator::sortMarkers() {
  movers_.clear();
  for (std::vector<Marker>& column : columns_) {
    for (size_t i = 0; i < column.size();) {
      Marker& marker = column[i];
      Agent& source = living(marker.index);
      source.neighbor_count = 0;
      marker.position = source.position;
      marker.radius = source.radius;
      marker.sight = source.radius + source.neighbor_dist;
      marker.moves = source.canMove();
      // Tested without waiting on a division: only the few that leave their column are filed by it.
      if (columnStart(marker.column) <= marker.position.x && marker.position.x < columnStart(marker.column + 1)) {
        ++i;
        continue;
      }
      movers_.push_back(marker);
      column[i] = column.back();
      column.pop_back();
    }
  }
  for (const Marker& marker : movers_) fileMarker(marker);
  wide_.clear();
  any_wide_moves_ = false;
  widest_narrow_ = 0;
  farthest_sighted_ = 0;
  seekers_count_ = 0;
  for (size_t own = 0; own < columns_.size(); ++own) {
    std::vector<Marker>& column = columns_[own];
    for (size_t i = 0; i < column.size(); ++i) {
      const Marker marker = column[i];
      size_t place = i;
      for (; place > 0 && column[place - 1].position.y > marker.position.y; --place) column[place] = column[place - 1];
      column[place] = marker;
      if (marker.radius > WIDE_RADIUS) {
        wide_.push_back(marker);
        any_wide_moves_ = any_wide_moves_ || marker.moves;
      } else {
        widest_narrow_ = std::max(widest_narrow_, marker.radius);
        // Whether an agent moves follows no pattern: one that stands counts as seeing nothing, with no branch.
        farthest_sighted_ = std::max(farthest_sighted_, marker.sight * marker.moves);
      }
    }
    // Listed once the column is in order, each without a branch: the next place is taken only by one that seeks.
    for (size_t i = 0; i < column.size(); ++i) {
      const Marker& marker = column[i];
      seekers_[seekers_count_] = {own, i};
      seekers_count_ += marker.moves & (marker.radius <= WIDE_RADIUS);
    }
  }
}

inline void AvoidanceSimulator::Agent::offerNeighbor(AgentDistance candidate) {
  if (neighbor_count == max_neighbors) {
    if (neighbor_count == 0 || !nearer(candidate, (*neighbors)[neighbor_count - 1])) return;
    --neighbor_count;
  }
  size_t place = neighbor_count++;
  std::array<AgentDistance, MAX_NEIGHBORS>& list = *neighbors;
  for (; place > 0 && nearer(candidate, list[place - 1]); --place) list[place] = list[place - 1];
  list[place] = candidate;
}

// Each of the two that moves keeps the other if the other's rim comes within its sight.
// Whether either moves follows no pattern, so it is tested together with the distance, in one branch for each.
inline void AvoidanceSimulator::meet(const Marker& a, const Marker& b) {
  const Vec2 offset = b.position - a.position;
  const double dis_sq = offset.lengthSquared();
  const double a_reach = a.sight + b.radius;
  const double b_reach = b.sight + a.radius;
  if (a.moves & (dis_sq <= a_reach * a_reach)) living(a.index).offerNeighbor({dis_sq, b.index});
  if (b.moves & (dis_sq <= b_reach * b_reach)) living(b.index).offerNeighbor({dis_sq, a.index});
}

// Meets each pair once. Only an agent that moves notices others, since only it chooses a velocity, and in a battle
// many agents stand (they fight, or are buildings). So only the narrow agents that move sweep for the narrow ones
// around them: upwards in their column and into the columns to the right for every one that either of the two could
// notice, and the other way for those that stand, which notice nothing. They test the few wide ones one by one. A wide
// one that moves sweeps for the narrow ones that stand, and the wide ones meet each other. Which neighbours an agent
// keeps does not depend on the order in which it meets them.
void AvoidanceSimulator::findNeighbors() {
  for (size_t seeker = 0; seeker < seekers_count_; ++seeker) {
    const auto [own, i] = seekers_[seeker];
    const std::vector<Marker>& column = columns_[own];
    const Marker& marker = column[i];
    const double band = std::max(marker.sight + widest_narrow_, farthest_sighted_ + marker.radius);
    // A little wider than the band, so that rounding cannot narrow it.
    const double across = band * (1 + 1e-9) + 1e-9;
    const double across_sq = across * across;
    // False once `other`, and so every one beyond it in its column, is too far away along y. One farther away than
    // the band in any direction, as most in the square around the agent are, is passed over without meeting it.
    const auto ahead = [&](const Marker& other) {
      if (std::abs(other.position.y - marker.position.y) > band) return false;
      if ((other.radius <= WIDE_RADIUS) & (distanceSquared(other.position, marker.position) <= across_sq)) {
        meet(marker, other);
      }
      return true;
    };
    for (size_t j = i + 1; j < column.size() && ahead(column[j]);) ++j;
    // The columns to the right that start within the band (a hair is far less than its widening), found without
    // waiting on a division for each agent.
    for (size_t number = own + 1;
         number < columns_.size() && columnStart(int(number) + first_column_) <= marker.position.x + across; ++number) {
      sweepColumn(columns_[number], marker.position.y, ahead);
    }
    // Behind it, only those that stand are left to meet, and only as far as this one sees.
    const double sight = marker.sight + widest_narrow_;
    const double sight_across = sight * (1 + 1e-9) + 1e-9;
    const double sight_across_sq = sight_across * sight_across;
    const auto behind = [&](const Marker& other) {
      if (std::abs(other.position.y - marker.position.y) > sight) return false;
      if ((other.radius <= WIDE_RADIUS) & (distanceSquared(other.position, marker.position) <= sight_across_sq) &
          !other.moves) {
        meet(marker, other);
      }
      return true;
    };
    for (size_t j = i; j > 0 && behind(column[j - 1]);) --j;
    for (size_t number = own; number > 0 && columnStart(int(number) + first_column_) > marker.position.x - sight_across;
         --number) {
      sweepColumn(columns_[number - 1], marker.position.y, behind);
    }
    for (const Marker& wide : wide_) meetWide(marker, wide);
  }
  if (any_wide_moves_) sweepForStanding();
  // Two wide ones that both stand notice nothing of each other.
  for (size_t i = 0; i < wide_.size(); ++i) {
    for (size_t j = i + 1; j < wide_.size(); ++j) {
      if (wide_[i].moves || wide_[j].moves) meet(wide_[i], wide_[j]);
    }
  }
}

// The crowd is kept in order of y, put back in order by insertion as the columns are. Each agent that moves sweeps
// outwards from its place, each way until the others lie beyond its sight and the widest rim along y, and tests each
// one as `meet` would: it keeps the same neighbours as by the columns. These are left as they stand meanwhile; the
// sorting puts them right when the crowd grows.
void AvoidanceSimulator::sweepSmallCrowd() {
  // Views held apart from the members, which the writes to the agents could otherwise change for all the compiler
  // knows: their bounds stay in registers.
  const std::span<Marker> crowd = crowd_;
  const std::span<Agent> agents = agents_;
  const std::span<std::uint16_t> movers_at = crowd_movers_;
  const std::span<Vec2> chosen = chosen_;
  double widest = 0;
  for (size_t i = 0; i < crowd.size(); ++i) {
    Marker marker = crowd[i];
    Agent& source = agents[static_cast<size_t>(marker.index)];
    source.neighbor_count = 0;
    marker.position = source.position;
    marker.moves = source.canMove();
    widest = std::max(widest, marker.radius);
    size_t place = i;
    for (; place > 0 && crowd[place - 1].position.y > marker.position.y; --place) crowd[place] = crowd[place - 1];
    crowd[place] = marker;
  }
  // Listed without a branch, as the seekers are: the next place is taken only by one that moves. One that stands
  // stays where it is.
  size_t movers = 0;
  for (size_t place = 0; place < crowd.size(); ++place) {
    movers_at[movers] = static_cast<std::uint16_t>(place);
    movers += crowd[place].moves;
    chosen[place] = {};
  }
  for (size_t mover = 0; mover < movers; ++mover) {
    const size_t own = movers_at[mover];
    // A copy, which the offers cannot change: it stays in registers.
    const Marker self = crowd[own];
    Agent& seeker = agents[static_cast<size_t>(self.index)];
    // A little wider than the farthest reach, so that rounding cannot narrow it.
    const double band = (self.sight + widest) * (1 + 1e-9) + 1e-9;
    const auto consider = [&](const Marker& other) {
      if (std::abs(other.position.y - self.position.y) > band) return false;
      const double dis_sq = distanceSquared(other.position, self.position);
      const double reach = self.sight + other.radius;
      if (dis_sq <= reach * reach) seeker.offerNeighbor({dis_sq, other.index});
      return true;
    };
    for (size_t j = own + 1; j < crowd.size() && consider(crowd[j]);) ++j;
    for (size_t j = own; j > 0 && consider(crowd[j - 1]);) --j;
    // Its neighbours are all found: it chooses at once, while it and they are at hand. What a choice reads of others
    // no choice changes, so the order of the choices does not matter.
    chosen[own] = chooseVelocity(self.index);
  }
}

// The agents choose from the same state before any moves, so that none gains by its place.
void AvoidanceSimulator::stepSmallCrowd() {
  if (!crowd_listed_) listCrowd();
  sweepSmallCrowd();
  moveAll(std::span<const Marker>(crowd_), chosen_);
}

// In any order: the sweep's sorting puts them in order of y.
void AvoidanceSimulator::listCrowd() {
  crowd_listed_ = true;
  crowd_.clear();
  for (const int index : living_) {
    const Agent& source = living(index);
    crowd_.push_back({.radius = source.radius, .sight = source.radius + source.neighbor_dist, .index = index});
  }
}

// Copies a changed radius or sight into the agent's place in the list, where it keeps its place.
void AvoidanceSimulator::relist(int index) {
  if (!crowd_listed_) return;
  const auto listed = std::ranges::find(crowd_, index, &Marker::index);
  if (listed == crowd_.end()) return;
  const Agent& source = living(index);
  listed->radius = source.radius;
  listed->sight = source.radius + source.neighbor_dist;
}

// Most wide ones stand far away: one that lies beyond the farther reach of the two along x or y is passed over without
// meeting it.
inline void AvoidanceSimulator::meetWide(const Marker& narrow, const Marker& wide) {
  const double reach = std::max(narrow.sight + wide.radius, wide.sight + narrow.radius) * (1 + 1e-9) + 1e-9;
  const double along_x = std::abs(wide.position.x - narrow.position.x);
  const double along_y = std::abs(wide.position.y - narrow.position.y);
  if ((along_x <= reach) & (along_y <= reach)) meet(narrow, wide);
}

// The wide ones that move, which are seldom any, meet the narrow ones that stand: those that move have met them.
void AvoidanceSimulator::sweepForStanding() {
  const int last_column = first_column_ + static_cast<int>(columns_.size()) - 1;
  for (const Marker& wide : wide_) {
    if (!wide.moves) continue;
    const double across = (wide.sight + widest_narrow_) * (1 + 1e-9) + 1e-9;
    const auto consider = [&](const Marker& other) {
      if (std::abs(other.position.y - wide.position.y) > across) return false;
      if ((other.radius <= WIDE_RADIUS) & !other.moves) meetWide(other, wide);
      return true;
    };
    // A marker stands in the column of its x, or in the one before it when its x over the width rounded up to a whole
    // number.
    const int from = std::max(columnOf(wide.position.x - across) - 1, first_column_);
    const int to = std::min(int{columnOf(wide.position.x + across)}, last_column);
    for (int number = from; number <= to; ++number) {
      sweepColumn(columns_[static_cast<size_t>(number - first_column_)], wide.position.y, consider);
    }
  }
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
    const double receding[] = {0, std::max(other.velocity.dot(towards), 0.0)};
    limits_.add({towards, room / horizon + receding[moves]});
    escape += towards * (std::min(gap, 0.0) * (1 - weight) * SEPARATION_RATE);
  }
  return escape;
}

// Whether the agent may overlap an obstacle or a neighbour, by tests a little wider than the limits' own: an overlap is
// all that moves an agent that wishes to stand, and most that fight overlap nothing. Written so that a NaN says yes.
bool AvoidanceSimulator::mayOverlap(const Agent& self, bool edges_near) const {
  const double wider = self.radius * (1 + 1e-9) + 1e-9;
  for (const Edge& edge : edges_near ? std::span(edges_) : std::span<const Edge>{}) {
    // No nearer than the edge's line: either on its closed side, where the limits pass the edge over, or off its open
    // side by the radius at least.
    const double clearance = -(self.position - edge.start).dot(edge.along.perpendicular());
    if (!((clearance < -self.radius / 2) | (clearance >= wider))) return true;
  }
  for (const auto [dis_sq, other_index] : self.found()) {
    const double touching = self.radius + living(other_index).radius;
    if (!(dis_sq > touching * touching * (1 + 1e-9) + 1e-9)) return true;
  }
  return false;
}

Vec2 AvoidanceSimulator::chooseVelocity(int index) {
  Agent& self = living(index);
  const bool edges_near = mayMeetEdges(self);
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
  for (const Vec2 turn : TURNS) {
    const Vec2 turned = wish * turn.x + left * (turn.y * self.detour_side);
    const Vec2 velocity = limits_.nearest(turned);
    if (makesHeadway(velocity, turned) && velocity.dot(left) * self.detour_side > TOUCHING) return velocity;
  }
  self.detour_side = -self.detour_side;  // a dead end
  return direct;
}

}  // namespace tarvo
