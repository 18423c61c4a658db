// A lane kept full of fighting units: they may queue behind each other, but never pile onto one another or stand
// pressed against the lane's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "battle/physics/physics_layer.h"
#include "tests/support/battle/test_battle.h"
#include "tools/sim/scenario.h"

namespace tarvo::test {
namespace {

constexpr int CROWD = 150;
constexpr int TICKS = 480;
constexpr int SETTLED = 2 * TICKS_PER_SECOND;  // ticks on the field after which a unit has found its place
constexpr double NO_HEADWAY = 10;              // plane units in SETTLED ticks
constexpr double NEAR = 10;                    // beyond the radii

double distanceToEdge(const AvoidanceSimulator& plane, Vec2 point) {
  double nearest = INFINITY;
  for (int vertex = 0; vertex < plane.getNumObstacleVertices(); ++vertex) {
    const Vec2 from = plane.getObstacleVertex(vertex);
    const Vec2 along = plane.getObstacleVertex(plane.getNextObstacleVertexNo(vertex)) - from;
    const double share = std::clamp((point - from).dot(along) / along.lengthSquared(), 0.0, 1.0);
    nearest = std::min(nearest, distance(from + along * share, point));
  }
  return nearest;
}

// What a tick shows of one unit, and how long it has gone on.
struct Watch {
  std::array<Vec2, SETTLED> trail;
  int ticks = 0;
  int walking = 0;
  int at_edge = 0;

  Vec2& at(int tick) { return trail[static_cast<size_t>(tick % SETTLED)]; }
  bool settled() const { return ticks >= SETTLED; }
};

class Crowding : public testing::TestWithParam<BattleMode> {
 protected:
  void watch(BattleEngine& engine) {
    const AvoidanceSimulator& plane = engine.physics().simulator();
    const UnitList& units = engine.units().getAliveUnits(CAMP_BOTH);
    for (const BattleUnit* unit : units) {
      if (unit->rvo_index == INVALID_RVO_INDEX || unit->data->isBuilding()) continue;
      Watch& seen = watches_[unit->entity_id];
      const Vec2 wish = plane.getAgentPrefVelocity(unit->rvo_index);
      const bool walking = unit->state == STATE_WALK && plane.getAgentMaxSpeed(unit->rvo_index) > 0 && wish != Vec2{};
      seen.walking = walking ? seen.walking + 1 : 0;
      const bool held_up = seen.walking > SETTLED && distance(seen.at(seen.ticks), unit->phys_position) < NO_HEADWAY;
      const bool by_the_edge = distanceToEdge(plane, unit->phys_position) < unit->radius + NEAR;
      seen.at_edge = held_up && by_the_edge && !isQueuing(*unit, wish, units) ? seen.at_edge + 1 : 0;
      longest_at_edge_ = std::max(longest_at_edge_, seen.at_edge);
      seen.at(seen.ticks++) = unit->phys_position;
      if (seen.settled()) ++settled_ticks_;
      for (const BattleUnit* other : units) {
        if (other->entity_id > unit->entity_id && isPiledOn(*unit, *other)) ++piled_ticks_;
      }
    }
  }

  // Another unit stands right in its way.
  static bool isQueuing(const BattleUnit& unit, Vec2 wish, const UnitList& units) {
    return std::ranges::any_of(units, [&](const BattleUnit* other) {
      const Vec2 offset = other->phys_position - unit.phys_position;
      return other != &unit && offset.dot(wish) > 0 && offset.length() < unit.radius + other->radius + NEAR;
    });
  }

  // A unit and its target may close in on each other.
  bool isPiledOn(const BattleUnit& unit, const BattleUnit& other) {
    const auto found = watches_.find(other.entity_id);
    if (found == watches_.end() || !found->second.settled() || !watches_[unit.entity_id].settled()) return false;
    if (unit.target == &other || other.target == &unit) return false;
    return distance(unit.phys_position, other.phys_position) < (unit.radius + other.radius) / 2;
  }

  std::map<int, Watch> watches_;
  long settled_ticks_ = 0;
  long piled_ticks_ = 0;
  int longest_at_edge_ = 0;
};

TEST_P(Crowding, UnitsNeitherPileUpNorStickAtTheEdge) {
  const ConfigReader config;
  const BattleParams params = sim::drawBattle(config, GetParam(), 5);
  BattleEngine engine(config, battleMap(params.map.bg_tmx), params);
  engine.start(0);
  sim::Crowd crowd(engine, CROWD);
  for (int tick = 0; tick < TICKS && !engine.result(); ++tick) {
    crowd.refill();
    engine.tick();
    if (!engine.frozen()) watch(engine);
  }
  ASSERT_GT(settled_ticks_, CROWD * TICKS / 4);
  // Without avoidance between units the share is well over a half.
  EXPECT_LT(static_cast<double>(piled_ticks_) / static_cast<double>(settled_ticks_), 0.05);
  // Two seconds beyond the two it takes to notice; edges that hold units fast keep one there for four and more.
  EXPECT_LE(longest_at_edge_, SETTLED);
}

// The ordinary lane and the defence map's longer one.
INSTANTIATE_TEST_SUITE_P(Maps, Crowding, testing::Values(MODE_PVE, MODE_NEW_RESOURCE));

}  // namespace
}  // namespace tarvo::test
