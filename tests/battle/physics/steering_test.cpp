/*
 * Pins down two ways of moving units with hand-worked numbers. The first tests hand a
 * SteeringBehaviors its targets and neighbour vectors and compare the summed force. The rest share
 * a fixture with a 20 by 20 grid, where agents move only when a test calls nextAgentPosition for
 * them, so an agent left alone is a fixed obstacle or target.
 */
#include <gtest/gtest.h>

#include "battle/physics/pf_simulator.h"
#include "battle/physics/steering_behaviors.h"
#include "battle/stage/tile_coords.h"

namespace tarvo {
namespace {

TEST(SteeringBehaviors, SeparationIsServedBeforeSeeking) {
  const SteeringAgent agent{.max_speed = 200, .max_force = 15, .max_turn_rate = 2, .radius = 10};
  const Vec2 target{30, 0};
  SteeringBehaviors steering(agent);
  steering.setSeekTarget(&target);
  steering.setBehaviorType(SteeringBehaviors::SEEK_TYPE);
  steering.setBehaviorType(SteeringBehaviors::SEPERATION_TYPE);
  // The force of 15 is a budget that separation draws on first. A neighbour at 11, outside the
  // radius of 10, takes none and seeking gets all 15; at 3 it takes 10 and leaves 5; at 2 it takes
  // everything.
  EXPECT_EQ(steering.calculateSumForce(std::array{Vec2{0, -11}}), (Vec2{15, 0}));
  EXPECT_EQ(steering.calculateSumForce(std::array{Vec2{0, -3}}), (Vec2{5, 10}));
  EXPECT_EQ(steering.calculateSumForce(std::array{Vec2{0, -2}}), (Vec2{0, 15}));
  EXPECT_EQ(steering.sideComponent(), 30);
}

TEST(SteeringBehaviors, ArrivesAndInterposes) {
  const SteeringAgent agent{.max_speed = 200, .max_force = 500};
  const Vec2 foe{100, 30};
  const Vec2 ward{-20, 30};
  SteeringBehaviors steering(agent);
  EXPECT_NEAR(steering.arrive({30, 0}, SteeringBehaviors::DECELERATION_FAST).x, 100, 1e-9);
  steering.setBehaviorType(SteeringBehaviors::INTERPOSE_TYPE);
  steering.setInterposeTarget(&ward, 20);
  EXPECT_EQ(steering.calculateSumForce(), Vec2{});
  steering.setSeekTarget(&foe);
  // The place to stand is 20 from the ward towards the foe, (-20 + 20, 30) = (0, 30), so the force
  // has no x part. Without a foe there is no such line, hence no force above.
  EXPECT_EQ(steering.calculateSumForce(), (Vec2{0, 50}));
}

class PotentialFields : public testing::Test {
 protected:
  static std::vector<std::vector<bool>> gridWithWall() {
    std::vector grid(20, std::vector(20, true));
    // The first index is x and the second y: this blocks tiles (4, 5) and (5, 5).
    grid[4][5] = grid[5][5] = false;
    return grid;
  }

  int add(TilePos tile) {
    const Vec2 center = utils::coordTileToScreen1(tile, {20, 20}, TILE) - Vec2{0, TILE.height / 2};
    const int id = simulator.addAgent(tile, center, 1);
    simulator.setAgentSpeed(id, 36);
    return id;
  }

  static constexpr Size TILE{64, 32};
  PFSimulator simulator{gridWithWall(), TILE};
};

TEST_F(PotentialFields, FieldsHaveTheirShapes) {
  // Along y = 5 the wall holds 500 on its own tiles, then 300 and 100 on the next two, and nothing
  // from the third on.
  const std::array across_wall{0, 0, 100, 300, 500, 500, 300, 100, 0};
  for (int x = 0; x < 9; ++x) EXPECT_EQ(simulator.obstacles().getPotential({x, 5}), across_wall[x]) << x;

  const PFRectPotentialField target(pf::PF_TYPE_ATTRACT, {10, 0}, {100, 10}, {2, 1});
  EXPECT_EQ(target.getLocalPotential9({10, 0})[1], (std::array{100, 100, -90}));
  EXPECT_THROW(PFRadialPotentialField(pf::PF_TYPE_REPEL, {}, {100, 0}), std::invalid_argument);
  EXPECT_THROW(simulator.agent(add({0, 0})).addStaticPotenialsMap(PFStaticPotentialsMap({3, 3})),
               std::invalid_argument);
}

TEST_F(PotentialFields, AStandingAgentMovesOnlyOffAnothersTileAndLeavesAOneSidedTrail) {
  const int first = add({12, 12});
  simulator.nextAgentPosition(first, CAMP_PLAYER, 1);
  EXPECT_EQ(simulator.getAgentTilePosition(first), (TilePos{12, 12}));
  add({12, 12});
  simulator.nextAgentPosition(first, CAMP_PLAYER, 1);
  // Sharing a tile is what pushes it off; the lone step before left it in place.
  EXPECT_EQ(simulator.getAgentTilePosition(first), (TilePos{12, 11}));
  // Both tiles adjoin the one it left, but only the one behind it is raised.
  EXPECT_EQ(simulator.agent(first).trailsPotentialsSum({12, 13}), 60);
  EXPECT_EQ(simulator.agent(first).trailsPotentialsSum({12, 11}), 0);
}

TEST_F(PotentialFields, TheDebugDrawingShowsTheAgentsOnceOneHasWalked) {
  const int walker = add({12, 12});
  add({12, 12});
  std::vector<std::pair<TilePos, int>> drawn;
  const auto draw = [&](TilePos tile, int potential) { drawn.emplace_back(tile, potential); };
  simulator.drawAgentDebugNode(walker, draw);
  EXPECT_TRUE(drawn.empty());

  simulator.agent(walker).setTrailLength(0);
  simulator.nextAgentPosition(walker, CAMP_PLAYER, 1);
  // Even a trail length of 0 leaves the tile just quitted marked.
  EXPECT_EQ(simulator.agent(walker).trailsPotentialsSum({12, 12}), pf::TRAIL_POTENTIAL);
  simulator.drawAgentDebugNode(walker, draw);
  EXPECT_EQ(drawn.size(), 2);  // each agent on its own tile
  simulator.agent(walker).enableDynamicPotentialMap(0, false);
  EXPECT_FALSE(simulator.agent(walker).isDynamicPotentialMapEnabled(0));
  // The second agent still stands on this tile, so only the disabled map explains the 0.
  EXPECT_EQ(simulator.agent(walker).dynamicPotentialsSum({12, 12}), 0);
}

TEST_F(PotentialFields, AnAgentApproachesItsTargetAndKeepsItsDistance) {
  const int walker = add({14, 2});
  const int target = add({14, 17});
  simulator.setAgentMaxSpeed(walker, 36);
  simulator.setAgentTarget(walker, target, 3);
  // Starts at the initial distance, 17 - 2 = 15 tiles, and keeps the closest approach, so coming
  // too near at any step fails the test.
  int nearest = 15;
  for (int step = 0; step < 30; ++step) {
    simulator.nextAgentPosition(walker, CAMP_ENEMY, 1);
    const TilePos tile = simulator.getAgentTilePosition(walker);
    nearest = std::min(nearest, std::abs(tile.x - 14) + std::abs(tile.y - 17));
  }
  EXPECT_GE(nearest, 2);
  EXPECT_LE(nearest, 3);
  simulator.removeAgent(target);
  // A target that is already gone must be accepted without throwing, unlike a speed set on the
  // removed agent.
  simulator.setAgentTarget(walker, target, 3);
  EXPECT_THROW(simulator.setAgentSpeed(target, 1), std::out_of_range);
}

}  // namespace
}  // namespace tarvo
