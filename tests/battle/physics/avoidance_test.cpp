#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "battle/physics/avoidance_simulator.h"
#include "battle/physics/physics_layer.h"
#include "battle/stage/stage_rect.h"

namespace tarvo {
namespace {

constexpr double RADIUS = 30;
constexpr double SPEED = 120;

class Avoidance : public testing::Test {
 protected:
  int add(Vec2 position, double radius = RADIUS, double speed = SPEED) {
    return plane.addAgent(position, {.neighbor_dist = radius, .radius = radius, .max_speed = speed});
  }

  int addWalker(Vec2 from, Vec2 to) {
    const int index = add(from);
    goals[index] = to;
    return index;
  }

  void run(double seconds) {
    for (int step = 0; step < seconds * 8; ++step) {
      for (const auto& [index, goal] : goals) {
        const Vec2 way = goal - plane.getAgentPosition(index);
        plane.setAgentPrefVelocity(index, way.length() > 20 ? way.normalized() * SPEED : Vec2{});
      }
      plane.doStep();
      for (const int index : plane.agentIndices()) {
        ASSERT_LE(plane.getAgentVelocity(index).length(), plane.getAgentMaxSpeed(index) + 1e-6);
      }
      deepest_overlap = std::max(deepest_overlap, overlap());
    }
  }

  double overlap() const {
    double deepest = 0;
    for (const int a : plane.agentIndices()) {
      for (const int b : plane.agentIndices()) {
        const double apart = distance(plane.getAgentPosition(a), plane.getAgentPosition(b));
        if (a < b) deepest = std::max(deepest, plane.getAgentRadius(a) + plane.getAgentRadius(b) - apart);
      }
    }
    return deepest;
  }

  double wayLeft(int index) const { return distance(plane.getAgentPosition(index), goals.at(index)); }

  PhysicsLayer layer{0.125};
  AvoidanceSimulator& plane = layer.simulator();
  std::map<int, Vec2> goals;
  double deepest_overlap = 0;
};

TEST_F(Avoidance, TwoArmiesPassThroughEachOther) {
  for (int column = 0; column < 6; ++column) {
    for (int row = 0; row < 3; ++row) {
      const Vec2 place{column * 80.0, row * 80.0};
      addWalker(place, place + Vec2{0, 700});
      addWalker(place + Vec2{0, 700}, place);
    }
  }
  run(15);
  constexpr double MIDDLE = 430;
  for (const auto& [index, goal] : goals) EXPECT_EQ(plane.getAgentPosition(index).y > MIDDLE, goal.y > MIDDLE) << index;
  EXPECT_LT(deepest_overlap, RADIUS);
}

TEST_F(Avoidance, WalkersGetRoundAFixedAgentAndARowOfStandingOnes) {
  const int base = add({0, 0}, 140);
  plane.setAgentFixed(base, true);
  const int round_base = addWalker({0, -300}, {0, 300});
  for (int i = -2; i <= 2; ++i) add({1000 + i * 65.0, 0}, RADIUS, 0);
  const int round_row = addWalker({1030, -300}, {1030, 300});
  run(10);
  EXPECT_LE(wayLeft(round_base), 20);
  EXPECT_LE(wayLeft(round_row), 20);
  EXPECT_EQ(plane.getAgentPosition(base), (Vec2{0, 0}));
  EXPECT_LT(deepest_overlap, 1);
}

TEST_F(Avoidance, APileOnOneSpotSpreadsOutAndComesToRest) {
  for (int i = 0; i < 12; ++i) add({0, 0});
  run(6);
  EXPECT_LT(overlap(), 2);
  for (const int index : plane.agentIndices()) EXPECT_LT(plane.getAgentVelocity(index).length(), 2);
}

TEST_F(Avoidance, TheLighterAgentGivesWay) {
  const int heavy = add({0, 0});
  const int light = add({40, 0});
  plane.setAgentMass(heavy, 9);
  run(3);
  EXPECT_NEAR(plane.getAgentPosition(heavy).x, -2, 0.1);
  EXPECT_NEAR(plane.getAgentPosition(light).x, 58, 0.1);
}

TEST_F(Avoidance, ExcludedAgentsOverlapUntilThePairIsRemoved) {
  const int target = add({0, 0}, RADIUS, 0);
  const int attacker = addWalker({0, 200}, {0, 0});
  plane.insertExclusionAgent(target, attacker);
  plane.removeExclusionAgent(attacker, target);
  run(3);
  EXPECT_LE(wayLeft(attacker), 20);
  plane.removeExclusionAgent(target, attacker);
  run(3);
  EXPECT_LT(overlap(), 1);
}

// An agent may stand in several pairs: withdrawing one, in any order, or removing an agent with its pairs both ways,
// leaves the others standing.
TEST_F(Avoidance, AnAgentInSeveralPairsIgnoresEachUntilItsOwnIsRemoved) {
  const int target = add({0, 0}, RADIUS, 0);
  const int on_the_way = add({0, 100}, RADIUS, 0);
  const int far = add({900, 0}, RADIUS, 0);
  const int attacker = addWalker({0, 200}, {0, 0});
  for (const int other : {target, far, on_the_way}) plane.insertExclusionAgent(other, attacker);
  plane.insertExclusionAgent(attacker, far);
  plane.removeExclusionAgent(target, attacker);
  plane.insertExclusionAgent(on_the_way, attacker);
  plane.removeAgent(far);
  plane.removeExclusionAgent(far, attacker);
  plane.insertExclusionAgent(target, attacker);
  run(3);
  EXPECT_LE(wayLeft(attacker), 20);
  plane.removeExclusionAgent(on_the_way, attacker);
  plane.removeExclusionAgent(target, attacker);
  run(3);
  EXPECT_LT(overlap(), 1);
}

TEST_F(Avoidance, TheLaneFenceHoldsAgainstAPushAndLetsAStrayBackIn) {
  const auto map = loadTileMap("tmx/tarvo_battle_pve.tmx");
  layer.addBlockPolygen(StageRect(*map).red_poly_list);
  const Vec2 middle = PhysicsLayer::convertToPhysics2D(map->contentSize().center());
  const int pushed = add(middle, RADIUS, 2000);
  plane.setAgentPrefVelocity(pushed, {2000, 0});
  const int stray = addWalker(middle - Vec2{600, 0}, middle);
  run(8);
  EXPECT_NEAR(plane.getAgentPosition(pushed).x - middle.x, 4 * 90.5 - RADIUS, 1);
  EXPECT_LE(wayLeft(stray), 20);
}

TEST_F(Avoidance, NeighboursComeNearestFirstAndIndicesOutliveRemovals) {
  const int self = add({0, 0});
  const int far = add({0, 300}, RADIUS, 0);
  const int removed = add({10, 0}, RADIUS, 0);
  const int near = add({70, 0}, RADIUS, 0);
  plane.removeAgent(removed);
  EXPECT_EQ(add({0, -301}), 4);
  plane.setAgentPosition(removed, {1, 1});
  plane.setAgentMaxSpeed(AvoidanceSimulator::NO_AGENT, 1);
  plane.setAgentPrefVelocity(self, {0, SPEED});

  std::vector<AgentDistance> found;
  plane.getAgentAllSortedNeighbors(self, 300, found);
  EXPECT_THAT(found, testing::ElementsAre(AgentDistance{4900, near}, AgentDistance{90000, far}));
  plane.doStep();
  EXPECT_EQ(plane.getAgentAgentNeighbor(self, 0), near);
  EXPECT_EQ(plane.getAgentAgentNeighbor(self, 1), AvoidanceSimulator::NO_AGENT);
  EXPECT_EQ(plane.getAgentAgentNeighbor(near, 0), AvoidanceSimulator::NO_AGENT);  // it cannot move
}

// Solving one set of limits for many wishes, under all of them or the first few, in any order, gives to the bit what
// solving each from scratch gives, also when the set leaves out the limits that cannot bind.
TEST(SpeedLimits, ReusedBordersGiveTheSameVelocitiesAsFreshSolves) {
  std::mt19937 random(7);
  const auto uniform = [&random](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto bits = [](Vec2 velocity) {
    return std::pair(std::bit_cast<std::uint64_t>(velocity.x), std::bit_cast<std::uint64_t>(velocity.y));
  };
  SpeedLimits reused;
  int changed = 0;
  for (int round = 0; round < 200; ++round) {
    const double max_speed = uniform(0, 150);
    reused.reset(max_speed);
    std::vector<SpeedLimit> limits;
    std::vector<size_t> kept{0};  // how many the reused set holds after each added limit
    const int count = round % 16;
    for (int i = 0; i < count; ++i) {
      const double angle = uniform(0, 6.3);
      // Some limits repeat an earlier one, as two agents on the same spot do; some lie about the top speed, where
      // those beyond it are left out.
      const double value = i % 3 == 2 ? max_speed * uniform(0.999998, 1.000002) : uniform(0, 120);
      const SpeedLimit limit =
          i > 0 && i % 5 == 0 ? limits.back() : SpeedLimit{{std::cos(angle), std::sin(angle)}, value};
      limits.push_back(limit);
      reused.add(limit);
      kept.push_back(reused.size());
    }
    for (int wish = 0; wish < 12; ++wish) {
      const Vec2 velocity{uniform(-200, 200), uniform(-200, 200)};
      const size_t first = static_cast<size_t>(count - wish % (count + 1));
      const Vec2 fresh = nearestAllowedVelocity(velocity, max_speed, std::span(limits).first(first));
      EXPECT_EQ(bits(reused.nearest(velocity, kept[first])), bits(fresh)) << round << " " << wish;
      if (fresh != velocity) ++changed;
    }
  }
  EXPECT_GT(changed, 1000);
}

// A limit just within the top speed still binds a wish beyond it; one beyond the top speed is left out.
TEST(SpeedLimits, LeaveOutOnlyTheLimitsBeyondTheTopSpeed) {
  constexpr double TOP = 100;
  const Vec2 wish{300, 10};
  for (const double value : {TOP * (1 - 1e-7), TOP, TOP * (1 + 1e-7), TOP * (1 + 1e-5), 1.5 * TOP}) {
    const std::vector<SpeedLimit> limits{{{0.6, 0.8}, 70}, {wish.normalized(), value}, {{0.8, -0.6}, 95}};
    SpeedLimits reused;
    reused.reset(TOP);
    for (const SpeedLimit& limit : limits) reused.add(limit);
    EXPECT_EQ(reused.nearest(wish), nearestAllowedVelocity(wish, TOP, limits)) << value;
    EXPECT_EQ(reused.size(), value > TOP * 1.000001 ? 2u : 3u) << value;
  }
}

// Only an overlap moves an agent that wishes to stand, so while it touches nobody it keeps no neighbours.
TEST_F(Avoidance, AnAgentThatWishesToStandKeepsNeighboursOnlyWhileItTouchesOne) {
  const int self = add({0, 0});
  const int near = add({70, 0}, RADIUS, 0);
  plane.doStep();
  EXPECT_EQ(plane.getAgentAgentNeighbor(self, 0), AvoidanceSimulator::NO_AGENT);
  EXPECT_EQ(plane.getAgentVelocity(self), (Vec2{}));

  const int touching = add({0, -50});
  plane.doStep();
  EXPECT_EQ(plane.getAgentAgentNeighbor(self, 0), touching);
  EXPECT_EQ(plane.getAgentAgentNeighbor(self, 1), near);
  EXPECT_GT(plane.getAgentVelocity(self).y, 0);
  EXPECT_LT(plane.getAgentVelocity(touching).y, 0);
}

// One that can move but wishes to stand moves only to get out of what it overlaps, an edge or another agent. While it
// touches nothing it keeps every bit of where it stands, from the step that turned a negative zero there positive.
TEST_F(Avoidance, AnAgentThatWishesToStandMovesOnlyOutOfAnOverlap) {
  const std::vector<Vec2> block{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
  plane.addObstacle(block);
  plane.processObstacles();
  const int pressed = add({0, 120});
  const int apart = add({-0.0, 400});
  plane.doStep();
  EXPECT_GT(plane.getAgentVelocity(pressed).y, 0);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(plane.getAgentPosition(apart).x), 0u);
  for (int step = 0; step < 3; ++step) plane.doStep();
  EXPECT_EQ(plane.getAgentPosition(apart), (Vec2{0, 400}));
  EXPECT_EQ(plane.getAgentVelocity(apart), (Vec2{}));

  add({0, 450});
  plane.doStep();
  EXPECT_LT(plane.getAgentVelocity(apart).y, 0);
}

// A small crowd's agents are found where they were last placed, stand from the step after they lose their speed or are
// fixed, and walk again from the step after they regain it, also after others before them have left.
TEST_F(Avoidance, ASmallCrowdFollowsPlacingsStopsAndDepartures) {
  const int walker = add({0, 0});
  const int post = add({0, 500}, RADIUS, 0);
  const int other = add({400, 400}, RADIUS, 0);
  plane.setAgentPrefVelocity(walker, {SPEED, 0});
  plane.doStep();
  EXPECT_EQ(plane.getAgentAgentNeighbor(walker, 0), AvoidanceSimulator::NO_AGENT);

  plane.setAgentPosition(post, {15, 70});
  plane.doStep();
  EXPECT_EQ(plane.getAgentAgentNeighbor(walker, 0), post);
  EXPECT_GT(plane.getAgentVelocity(walker).x, 0);

  plane.setAgentMaxSpeed(walker, 0);
  plane.doStep();
  const Vec2 stood = plane.getAgentPosition(walker);
  EXPECT_EQ(plane.getAgentVelocity(walker), (Vec2{}));
  EXPECT_EQ(plane.getAgentAgentNeighbor(walker, 0), AvoidanceSimulator::NO_AGENT);
  plane.doStep();
  EXPECT_EQ(plane.getAgentPosition(walker), stood);

  plane.setAgentMaxSpeed(walker, SPEED);
  plane.doStep();
  EXPECT_EQ(plane.getAgentAgentNeighbor(walker, 0), post);
  EXPECT_GT(plane.getAgentVelocity(walker).x, 0);

  // The one after it in order of y takes its place in the list.
  plane.removeAgent(post);
  plane.setAgentPosition(other, {-0.0, 60});
  plane.doStep();
  EXPECT_EQ(plane.getAgentAgentNeighbor(walker, 0), other);
  // Every agent that stands takes a move of none, which turns a negative zero positive.
  EXPECT_FALSE(std::signbit(plane.getAgentPosition(other).x));

  plane.setAgentFixed(walker, true);
  plane.doStep();
  EXPECT_EQ(plane.getAgentVelocity(walker), (Vec2{}));
  EXPECT_EQ(plane.getAgentAgentNeighbor(walker, 0), AvoidanceSimulator::NO_AGENT);
}

// Each agent that walks keeps the nearest of those whose rims come within its sight, ties by index, however wide some
// of them are and whether or not they move: a base's rim may be near while its centre lies far beyond the band of every
// other agent. One that cannot move keeps none. A small crowd finds them otherwise than a large one, so the crowd
// shrinks and grows between the steps, and some change how far they see.
class Sighted : public Avoidance {
 protected:
  void addScattered(int count) {
    for (int i = 0; i < count; ++i) {
      const double radius = i % 15 == 0 ? uniform(100, 160) : uniform(12, 60);
      // A third of them stand.
      const int index = add({uniform(-400, 400), uniform(-400, 400)}, radius, i % 3 == 1 ? 0 : SPEED);
      sight[index] = 2 * radius;
      if (i % 4 == 0) seeFarther(index);
    }
  }

  void seeFarther(int index) {
    const double distance = uniform(0, 60);
    plane.setAgentNeighborDist(index, distance);
    sight[index] = plane.getAgentRadius(index) + distance;
  }

  void expectNearestWithinSight() {
    std::map<int, Vec2> before;  // the agents move in the step
    for (const int index : plane.agentIndices()) {
      before[index] = plane.getAgentPosition(index);
      plane.setAgentPrefVelocity(index, {0, SPEED});
    }
    plane.doStep();
    for (const int self : plane.agentIndices()) {
      std::vector<AgentDistance> expected;
      const Vec2 center = before.at(self);
      for (const int other : plane.agentIndices()) {
        const double dis_sq = distanceSquared(before.at(other), center);
        const double reach = sight[self] + plane.getAgentRadius(other);
        if (other != self && dis_sq <= reach * reach) expected.push_back({dis_sq, other});
      }
      std::ranges::sort(expected);
      expected.resize(
          plane.getAgentMaxSpeed(self) > 0 ? std::min<size_t>(expected.size(), AvoidanceSimulator::MAX_NEIGHBORS) : 0);
      std::vector<AgentDistance> kept;
      for (int place = 0; plane.getAgentAgentNeighbor(self, place) != AvoidanceSimulator::NO_AGENT; ++place) {
        const int other = plane.getAgentAgentNeighbor(self, place);
        kept.push_back({distanceSquared(before.at(other), center), other});
      }
      EXPECT_EQ(kept, expected) << self << " among " << plane.agentIndices().size();
    }
  }

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }

  std::mt19937 random{3};
  std::map<int, double> sight;  // the radius and the neighbour distance
};

TEST_F(Sighted, NeighboursAreTheNearestWithinSightAmongWideAndNarrowAgents) {
  constexpr int SMALL = AvoidanceSimulator::SMALL_CROWD;
  addScattered(SMALL + 20);
  sight[add({0, 700}, 300)] = 600;                                            // its rim reaches far into the crowd
  for (const double x : {600'000.0, 600'050.0}) sight[add({x, 0}, 30)] = 60;  // far out, and near each other
  for (const double x : {-600'000.0, -600'050.0}) add({x, 0}, 30, 0);         // near each other, and both stand
  expectNearestWithinSight();

  // A small crowd, of the far ones and the wide one and a few of the rest.
  const std::vector<int> all(plane.agentIndices().begin(), plane.agentIndices().end());
  for (int i = 0; i < SMALL; ++i) plane.removeAgent(all[static_cast<size_t>(i)]);
  for (int step = 0; step < 3; ++step) expectNearestWithinSight();
  for (const int index : plane.agentIndices()) {
    if (index % 3 == 0) seeFarther(index);
  }
  expectNearestWithinSight();

  // And large again, when the crowd has moved while it was small.
  addScattered(SMALL);
  expectNearestWithinSight();
}

TEST(PhysicsPlane, FollowsTheTileAxesAndMirrorsRows) {
  const Vec2 column_step = PhysicsLayer::convertToPhysics2D({64, -32});
  EXPECT_GT(column_step.x, 0);
  EXPECT_EQ(column_step.y, 0);
  EXPECT_EQ(PhysicsLayer::convertToPhysics2D({-64, -32}), (Vec2{0, column_step.x}));

  const Vec2 point{1805, 916};
  const Vec2 center{1920, 960};
  EXPECT_LT(distance(PhysicsLayer::getScreenPos(PhysicsLayer::convertToPhysics2D(point)), point), 1e-9);
  const Vec2 offset = PhysicsLayer::getPos2PosDir(point, center);
  EXPECT_EQ(PhysicsLayer::getPos2PosDir(PhysicsLayer::mirror(point, center), center), (Vec2{offset.x, -offset.y}));
}

}  // namespace
}  // namespace tarvo
