#include "battle/physics/physics_layer.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "battle/core/battle_define.h"
#include "battle/core/trig.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {

static_assert(AvoidanceSimulator::NO_AGENT == INVALID_RVO_INDEX);
static_assert(COMMON_PHY_SCALE == 1, "the camera shows one plane unit as one pixel");

double PhysicsLayer::getDisFromScreen(Vec2 a, Vec2 b) { return getPos2PosDir(a, b).length(); }

// The reflection written out in screen terms, where it is exact for whole pixels.
Vec2 PhysicsLayer::mirror(Vec2 screen, Vec2 center) {
  const Vec2 offset = screen - center;
  return center + Vec2{-2 * offset.y, -offset.x / 2};
}

void PhysicsLayer::addBlockPolygen(std::span<const std::vector<Vec2>> outlines) {
  for (std::vector<Vec2> vertices : outlines) {
    for (Vec2& vertex : vertices) vertex = utils::vectorRound(convertToPhysics2D(vertex));
    std::ranges::reverse(vertices);  // the mapping turns the winding over
    rvo_simulator_.addObstacle(vertices);
  }
  rvo_simulator_.processObstacles();
}

void PhysicsLayer::addUnitInfo(BattleUnit& unit) {
  AgentSettings settings;
  settings.radius = unit.radius;
  settings.neighbor_dist += unit.radius;
  unit.rvo_index = rvo_simulator_.addAgent(utils::vectorRound(convertToPhysics2D(unit.position)), settings);
  rvo_simulator_.setAgentMass(unit.rvo_index, unit.info->mass);
  agents_.resize(static_cast<size_t>(unit.rvo_index) + 1);
  agents_.back() = {&unit, recordOf(unit)};
  shelved_.resize(agents_.size(), false);
  shelved_.back() = true;
  shelves_[shelfOf(unit.camp)].push_back({0, unit.rvo_index, 0});  // placed where it stands by the reordering
  radii_measured_ = false;
}

ScanRecord PhysicsLayer::recordOf(const BattleUnit& unit) {
  return {.radius = unit.radius,
          .camp = unit.camp,
          .alive = unit.isAlive(),
          .untargetable = unit.has(ControlEffect::UNTARGETABLE),
          .hero = unit.isHero(),
          .base = unit.isBase()};
}

void PhysicsLayer::noteUnitChanged(const BattleUnit& unit) {
  const auto index = static_cast<size_t>(unit.rvo_index);
  if (index < agents_.size() && agents_[index].unit == &unit) agents_[index].record = recordOf(unit);
}

void PhysicsLayer::noteResized(const BattleUnit& unit) {
  radii_measured_ = false;
  noteUnitChanged(unit);
}

size_t PhysicsLayer::shelfOf(Camp camp) {
  if (camp == CAMP_PLAYER) return 0;
  return camp == CAMP_ENEMY ? 1 : 2;
}

PhysicsLayer::Lease::Lease(const PhysicsLayer& owner)
    : layer(owner),
      found(owner.depth_ < owner.found_lists_.size() ? owner.found_lists_[owner.depth_]
                                                     : owner.found_lists_.emplace_back()) {
  ++layer.depth_;
}

void PhysicsLayer::removeUnit(int index) {
  rvo_simulator_.removeAgent(index);
  if (static_cast<size_t>(index) >= shelved_.size() || !shelved_[static_cast<size_t>(index)]) return;
  shelved_[static_cast<size_t>(index)] = false;
  for (std::vector<Placed>& shelf : shelves_) {
    std::erase_if(shelf, [index](const Placed& placed) { return placed.rvo_index == index; });
  }
  radii_measured_ = false;
}

void PhysicsLayer::refreshIndex() const {
  if (indexed_camp_changes_ != camp_changes_) {
    refileIndex();
  } else if (indexed_moves_ != rvo_simulator_.moves()) {
    reorderIndex();
  }
}

// Agents move a little at a time, so the shelves are put back in order by insertion, mostly a pass over each.
void PhysicsLayer::reorderIndex() const {
  indexed_moves_ = rvo_simulator_.moves();
  for (std::vector<Placed>& shelf : shelves_) {
    for (size_t i = 0; i < shelf.size(); ++i) {
      const Vec2 position = rvo_simulator_.livingPosition(shelf[i].rvo_index);
      const Placed moved{position.y, shelf[i].rvo_index, position.x};
      size_t place = i;
      for (; place > 0 && shelf[place - 1].y > moved.y; --place) shelf[place] = shelf[place - 1];
      shelf[place] = moved;
    }
  }
}

// Changes of camp come a few at a time: each shelf keeps the agents that still stand on it, the others are put on
// theirs, and all are put back in order as after a move.
void PhysicsLayer::refileIndex() const {
  indexed_camp_changes_ = camp_changes_;
  shelved_.resize(agents_.size(), false);
  for (size_t shelf = 0; shelf < SHELVES; ++shelf) {
    std::erase_if(shelves_[shelf], [&](const Placed& placed) {
      const BattleUnit* unit = getFromRvoTable(placed.rvo_index);
      const bool stays = rvo_simulator_.isAgentExist(placed.rvo_index) && unit && shelfOf(unit->camp) == shelf;
      if (!stays) shelved_[static_cast<size_t>(placed.rvo_index)] = false;
      return !stays;
    });
  }
  for (const int index : rvo_simulator_.agentIndices()) {
    const BattleUnit* unit = getFromRvoTable(index);
    if (unit) agents_[static_cast<size_t>(index)].record.camp = unit->camp;
    if (!unit || shelved_[static_cast<size_t>(index)]) continue;
    shelved_[static_cast<size_t>(index)] = true;
    shelves_[shelfOf(unit->camp)].push_back({0, index, 0});  // placed where it stands by the reordering
  }
  radii_measured_ = false;
  reorderIndex();
}

void PhysicsLayer::measureRadii() const {
  radii_measured_ = true;
  for (size_t shelf = 0; shelf < SHELVES; ++shelf) {
    double largest = 0;
    // From the records, which hold the same radii as the units, where a read of each unit's line would miss.
    for (const Placed& placed : shelves_[shelf]) {
      largest = std::max(largest, agents_[static_cast<size_t>(placed.rvo_index)].record.radius);
    }
    largest_radii_[shelf] = largest;
  }
}

double PhysicsLayer::largestRadius(Camp camp) const {
  refreshIndex();
  if (!radii_measured_) measureRadii();
  return largest_radii_[shelfOf(camp)];
}

// A unit within `dis_sq` lies at least as near along y: each side of the sweep stops at the first beyond that, and a
// shelf that lies wholly beyond it along y is not searched.
bool PhysicsLayer::anyNeighborWithin(int index, Camp camp, double dis_sq) const {
  if (!rvo_simulator_.isAgentExist(index)) return false;
  refreshIndex();
  const std::vector<Placed>& placed = shelves_[shelfOf(camp)];
  if (placed.empty()) return false;
  const Vec2 center = rvo_simulator_.getAgentPosition(index);
  const double gap = std::max({0.0, placed.front().y - center.y, center.y - placed.back().y});
  if (gap * gap > dis_sq) return false;
  const auto beyond = [&](const Placed& one) {
    const double along = one.y - center.y;
    return along * along > dis_sq;
  };
  const auto near = [&](const Placed& one) {
    return distanceSquared(one.position(), center) <= dis_sq && one.rvo_index != index;
  };
  const auto middle =
      placed.begin() + std::ptrdiff_t(utils::lowerBoundWithoutBranches(std::span(placed), center.y, &Placed::y));
  for (auto at = middle; at != placed.end() && !beyond(*at); ++at) {
    if (near(*at)) return true;
  }
  for (auto at = middle; at != placed.begin() && !beyond(*std::prev(at));) {
    if (near(*--at)) return true;
  }
  return false;
}

// Exactly the agents whose centres lie within `range`, measured as the simulator measures; the band along y only
// spares looking at the others, and is a little wider than the range so that rounding cannot narrow it.
void PhysicsLayer::collectFromShelf(size_t shelf, Vec2 center, int index, double range,
                                    std::vector<AgentDistance>& out) const {
  const std::vector<Placed>& placed = shelves_[shelf];
  const double band = range * (1 + 1e-9) + 1e-9;
  auto at =
      placed.begin() + std::ptrdiff_t(utils::lowerBoundWithoutBranches(std::span(placed), center.y - band, &Placed::y));
  for (; at != placed.end() && at->y <= center.y + band; ++at) {
    const int other = at->rvo_index;
    const double dis_sq = distanceSquared(at->position(), center);
    if (dis_sq <= range * range && other != index) out.push_back({dis_sq, other});
  }
}

void PhysicsLayer::collectNeighbors(int index, double range, Camp camp, std::vector<AgentDistance>& out) const {
  out.clear();
  if (!rvo_simulator_.isAgentExist(index) || !(range > 0)) return;
  refreshIndex();
  const Vec2 center = rvo_simulator_.getAgentPosition(index);
  if (camp == CAMP_PLAYER || camp == CAMP_ENEMY) {
    collectFromShelf(shelfOf(camp), center, index, range, out);
  } else {
    for (size_t shelf = 0; shelf < SHELVES; ++shelf) collectFromShelf(shelf, center, index, range, out);
  }
}

void PhysicsLayer::setAgentPosition(int index, Vec2 screen) {
  rvo_simulator_.setAgentPosition(index, utils::vectorRound(convertToPhysics2D(screen)));
}

Vec2 PhysicsLayer::getAgentVelocity(int index) const {
  if (index == INVALID_RVO_INDEX) logWarn("getAgentVelocity meet invalid rvo_index");
  return utils::vectorRound(getScreenPos(rvo_simulator_.getAgentVelocity(index)));
}

void PhysicsLayer::getAllSortedNeightbors(int index, double range, std::vector<Neighbor>& out) const {
  out.clear();
  forEachNeighbor(index, range, CAMP_BOTH, [&out](const Neighbor& found) { out.push_back(found); });
  std::ranges::sort(out, {}, [](const Neighbor& found) { return AgentDistance{found.dis_sq, found.rvo_index}; });
}

std::vector<PhysicsDebugLine> PhysicsLayer::debugLines() const {
  constexpr int SEGMENT_DEGREES = 18;
  const AvoidanceSimulator& plane = rvo_simulator_;
  std::vector<PhysicsDebugLine> lines;
  const auto add = [&lines](PhysicsDebugLine::Kind kind, Vec2 from, Vec2 to) {
    lines.push_back({kind, getScreenPos(from), getScreenPos(to)});
  };
  for (const int index : plane.agentIndices()) {
    const Vec2 center = plane.getAgentPosition(index);
    const auto rim = [&](int degree) {
      return center + Vec2{utils::fcos(degree), utils::fsin(degree)} * plane.getAgentRadius(index);
    };
    for (int degree = 0; degree < 360; degree += SEGMENT_DEGREES) {
      add(PhysicsDebugLine::AGENT, rim(degree), rim(degree + SEGMENT_DEGREES));
    }
    add(PhysicsDebugLine::PREFERRED_VELOCITY, center, center + plane.getAgentPrefVelocity(index));
  }
  for (int vertex = 0; vertex < plane.getNumObstacleVertices(); ++vertex) {
    add(PhysicsDebugLine::OBSTACLE, plane.getObstacleVertex(vertex),
        plane.getObstacleVertex(plane.getNextObstacleVertexNo(vertex)));
  }
  return lines;
}

}  // namespace tarvo
