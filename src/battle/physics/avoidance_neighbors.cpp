#include "battle/physics/avoidance_simulator.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

// The neighbour search: the columns of a large crowd, and a test of every other agent for each of a small one.
namespace tarvo {
namespace {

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

// The order of `AgentDistance` for distances that are never NaN, in fewer branches than its three-way comparison.
inline bool nearer(AgentDistance a, AgentDistance b) {
  return (a.dis_sq < b.dis_sq) | ((a.dis_sq == b.dis_sq) & (a.rvo_index < b.rvo_index));
}

// Two doubles worked on at once, and the truth of a test of each, all bits set where it holds: each operation rounds
// every lane as it would round one double.
using Lanes = double __attribute__((vector_size(16)));
using LaneTruths = std::int64_t __attribute__((vector_size(16)));

Lanes lanesAt(const double* first) {
  Lanes two;
  std::memcpy(&two, first, sizeof two);
  return two;
}

// Gathers the truths of tests of two places at a time into a word of bits by place, without a branch or a move out of
// the lanes for each test: each lane sums the bits of its places in turn.
class LaneBits {
 public:
  void add(LaneTruths truths) {
    sums_ |= truths & bits_;
    bits_ <<= 2;
  }
  std::uint64_t word() const { return static_cast<std::uint64_t>(sums_[0] | sums_[1]); }

 private:
  LaneTruths bits_{1, 2};
  LaneTruths sums_{};
};

std::uint64_t firstBits(size_t count) { return count < 64 ? (std::uint64_t{1} << count) - 1 : ~std::uint64_t{0}; }

// None for a place beyond the word, or before it, where the difference wraps round.
std::uint64_t bitOf(size_t place) { return place < 64 ? std::uint64_t{1} << place : 0; }

}  // namespace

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
    if (neighbor_count == 0 || !nearer(candidate, neighbors[neighbor_count - 1])) return;
    --neighbor_count;
  }
  size_t place = neighbor_count++;
  for (; place > 0 && nearer(candidate, neighbors[place - 1]); --place) neighbors[place] = neighbors[place - 1];
  neighbors[place] = candidate;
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

static_assert(AvoidanceSimulator::SMALL_CROWD % 2 == 0, "the crowd's lanes are tested two places at a time");

// Each agent that moves tests every other one of the crowd as `meet` would, two at a time and without a branch: it
// keeps the same neighbours as by the columns, and those that they keep do not depend on the order in which they are
// offered. Sweeping a list kept in order of y tested fewer of them, but the ends of its sweeps, as how far away the
// next one lies along y, follow no pattern. The list is kept up with the agents, so an agent that stands, as most do
// while they fight, is not read at all once it has settled, but for its position and radius, which lie apart.
void AvoidanceSimulator::sweepSmallCrowd() {
  // Views held apart from the members, which the writes to the agents could otherwise change for all the compiler
  // knows: their bounds stay in registers.
  const std::span<Marker> crowd = crowd_;
  const std::span<Agent> agents = agents_;
  const std::span<std::uint16_t> listed_at = crowd_movers_;
  const std::span<Vec2> chosen = chosen_;
  const CrowdLanes lanes = crowdLanes();
  // Listed without a branch, as the seekers are: the next place is taken only by one that moves or has yet to settle.
  size_t listed = 0;
  for (size_t place = 0; place < crowd.size(); ++place) {
    const Marker& marker = crowd[place];
    lanes.x[place] = marker.position.x;
    lanes.y[place] = marker.position.y;
    lanes.radius[place] = marker.radius;
    listed_at[listed] = static_cast<std::uint16_t>(place);
    listed += static_cast<size_t>(marker.moves) | static_cast<size_t>(!marker.settled);
  }
  // Those that take a step are listed again, each in the place of the next, which is never after its own place.
  size_t stepping = 0;
  for (size_t number = 0; number < listed; ++number) {
    const size_t own = listed_at[number];
    // A copy, which the offers cannot change: it stays in registers.
    const Marker self = crowd[own];
    Agent& seeker = agents[static_cast<size_t>(self.index)];
    // Only those that move and those that moved in the last step have found any.
    seeker.neighbor_count = 0;
    listed_at[stepping] = static_cast<std::uint16_t>(own);
    chosen[stepping] = {};
    if (!self.moves) {
      ++stepping;
      continue;
    }
    // One that wishes to stand and touches nothing keeps standing, whatever its neighbours: it needs none. Having found
    // none, it could overlap only an edge. If it has settled, its step would change nothing: it takes none, so that a
    // step writes no more of it than its first line, and it is left out without a branch.
    if (seeker.pref_velocity == Vec2{} && !touchesAny(lanes, crowd.size(), own) && !mayTouchEdges(seeker)) {
      stepping += static_cast<size_t>(!self.settled);
      continue;
    }
    const bool edges_near = mayMeetEdges(seeker);
    for (size_t first = 0; first < crowd.size(); first += LANE_WORD) {
      const size_t count = std::min(LANE_WORD, crowd.size() - first);
      for (std::uint64_t seen = withinSight(lanes, first, count, self.position, self.sight) & ~bitOf(own - first);
           seen != 0; seen &= seen - 1) {
        const size_t place = first + static_cast<size_t>(std::countr_zero(seen));
        seeker.offerNeighbor({lanes.dis_sq[place], crowd[place].index});
      }
    }
    // Its neighbours are all found: it chooses at once, while it and they are at hand. What a choice reads of others
    // no choice changes, so the order of the choices does not matter.
    chosen[stepping++] = chooseVelocity(self.index, edges_near);
  }
  moveListed(listed_at.first(stepping), chosen);
}

// The agents that move take their steps, and those that stopped stand: their velocities become zero and their
// positions take a move of none, which turns a negative zero positive. Then they have settled: they stay as they are
// while they stand, whether they can move or not.
void AvoidanceSimulator::moveListed(std::span<const std::uint16_t> listed_at, std::span<const Vec2> chosen) {
  // Worked out in locals, which the stores to the agents cannot be taken to change.
  const double time_step = time_step_;
  const std::span<Marker> crowd = crowd_;
  const std::span<Agent> agents(agents_);
  for (size_t number = 0; number < listed_at.size(); ++number) {
    Marker& marker = crowd[listed_at[number]];
    const Vec2 velocity = chosen[number];
    marker.position = moveBy(agents[static_cast<size_t>(marker.index)], velocity, time_step);
    marker.settled = (std::bit_cast<std::uint64_t>(velocity.x) | std::bit_cast<std::uint64_t>(velocity.y)) == 0;
  }
}

// The bits of the places from `first`, `count` of them, whose rims lie within `sight` of `center`, by the test of
// `meet`; their squared distances are kept by place. The place of the agent at `center` is among them.
std::uint64_t AvoidanceSimulator::withinSight(CrowdLanes lanes, size_t first, size_t count, Vec2 center, double sight) {
  LaneBits seen;
  for (size_t place = first; place < first + count; place += 2) {
    const Lanes dx = lanesAt(lanes.x + place) - center.x;
    const Lanes dy = lanesAt(lanes.y + place) - center.y;
    const Lanes dis_sq = dx * dx + dy * dy;
    const Lanes reach = sight + lanesAt(lanes.radius + place);
    std::memcpy(lanes.dis_sq + place, &dis_sq, sizeof dis_sq);
    seen.add(dis_sq <= reach * reach);
  }
  return seen.word() & firstBits(count);
}

// Whether the crowd's agent at `own` may touch another, by the test of `mayOverlap` for each of the others, not only
// for the nearest within its sight: false proves that `mayOverlap` finds no neighbour that it touches.
bool AvoidanceSimulator::touchesAny(CrowdLanes lanes, size_t size, size_t own) {
  const double radius = lanes.radius[own];
  const Vec2 center{lanes.x[own], lanes.y[own]};
  for (size_t first = 0; first < size; first += LANE_WORD) {
    const size_t count = std::min(LANE_WORD, size - first);
    LaneBits touching;
    for (size_t place = first; place < first + count; place += 2) {
      const Lanes dx = lanesAt(lanes.x + place) - center.x;
      const Lanes dy = lanesAt(lanes.y + place) - center.y;
      const Lanes rims = radius + lanesAt(lanes.radius + place);
      // Written so that a NaN says yes.
      touching.add(~(dx * dx + dy * dy > rims * rims * (1 + 1e-9) + 1e-9));
    }
    if ((touching.word() & firstBits(count) & ~bitOf(own - first)) != 0) return true;
  }
  return false;
}

// The agents choose from the same state before any moves, so that none gains by its place.
void AvoidanceSimulator::stepSmallCrowd() {
  if (!crowd_listed_) listCrowd();
  // A move of none changes a position that is not finite, and one whose time is not finite.
  if (!std::isfinite(time_step_)) {
    for (Marker& marker : crowd_) marker.settled = false;
  }
  sweepSmallCrowd();
}

// In the order of their indices, which the crowd keeps as they come and go. The neighbours that the columns found are
// forgotten, as each step forgets them, and so are the columns.
void AvoidanceSimulator::listCrowd() {
  crowd_listed_ = true;
  columns_.clear();
  crowd_.clear();
  for (const int index : living_) {
    Agent& source = living(index);
    source.neighbor_count = 0;
    crowd_places_[static_cast<size_t>(index)] = static_cast<std::uint16_t>(crowd_.size());
    crowd_.push_back({.position = source.position,
                      .radius = source.radius,
                      .sight = source.radius + source.neighbor_dist,
                      .index = index,
                      .moves = source.canMove()});
  }
}

AvoidanceSimulator::Marker* AvoidanceSimulator::listed(int index) {
  if (!crowd_listed_) return nullptr;
  Marker& marker = crowd_[crowd_places_[static_cast<size_t>(index)]];
  assert(marker.index == index);
  return &marker;
}

// The ones after it move up a place.
void AvoidanceSimulator::unlist(int index) {
  const size_t from = crowd_places_[static_cast<size_t>(index)];
  crowd_.erase(crowd_.begin() + static_cast<std::ptrdiff_t>(from));
  for (size_t place = from; place < crowd_.size(); ++place) {
    crowd_places_[static_cast<size_t>(crowd_[place].index)] = static_cast<std::uint16_t>(place);
  }
}

// Copies a changed radius, sight or mobility into the agent's place in the list, where it keeps its place.
void AvoidanceSimulator::relist(int index) {
  Marker* const marker = listed(index);
  if (marker == nullptr) return;
  const Agent& source = living(index);
  marker->radius = source.radius;
  marker->sight = source.radius + source.neighbor_dist;
  marker->moves = source.canMove();
}

void AvoidanceSimulator::setAgentPosition(int index, Vec2 position) {
  if (!isAgentExist(index)) return;
  living(index).position = position;
  ++moves_;
  if (Marker* const marker = listed(index)) {
    marker->position = position;
    marker->settled = false;
  }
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

}  // namespace tarvo
