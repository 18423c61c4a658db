#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/core/battle_define.h"
#include "battle/physics/astar_proxy.h"
#include "battle/physics/physics_layer.h"

namespace tarvo {
namespace {

using Route = std::vector<TilePos>;

Route routeOf(AStar& grid, TilePos from, TilePos to) {
  Route route{{9, 9}};
  grid.startPathFinding(from, to, route);
  return route;
}

TEST(AStar, GoesRoundCrowdsAndNeverCutsABlockedCorner) {
  AStar grid({2, 3});
  EXPECT_EQ(routeOf(grid, {0, 0}, {0, 2}), (Route{{0, 0}, {0, 1}, {0, 2}}));
  grid.setCellWeight({0, 1}, ASTAR_WEIGHT_UNIT);
  EXPECT_EQ(routeOf(grid, {0, 0}, {0, 2}), (Route{{0, 0}, {1, 1}, {0, 2}}));
  grid.setCellPassable({0, 1}, false);
  EXPECT_EQ(routeOf(grid, {0, 0}, {0, 2}), (Route{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}));
  grid.setCellPassable({1, 1}, false);
  EXPECT_EQ(routeOf(grid, {0, 0}, {0, 2}), Route{});
  EXPECT_EQ(routeOf(grid, {0, 0}, {0, 0}), (Route{{0, 0}}));
}

// A step to a neighbour is taken at once only where no way round could be cheaper: a diagonal into a heavy goal costs
// more than two straight steps round it through a light cell.
TEST(AStar, StepsToANeighbourUnlessAWayRoundIsCheaper) {
  struct Case {
    TilePos goal;
    int goal_weight;
    bool corner_open;
    Route route;
  };
  const Case cases[] = {
      {{1, 0}, 7, true, {{0, 0}, {1, 0}}},
      {{0, 1}, 1, true, {{0, 0}, {0, 1}}},
      {{1, 1}, ASTAR_WEIGHT_UNIT, true, {{0, 0}, {1, 1}}},
      {{1, 1}, 3, true, {{0, 0}, {0, 1}, {1, 1}}},
      {{1, 1}, 1, false, {{0, 0}, {0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    AStar grid({2, 2});
    grid.setCellWeight(c.goal, c.goal_weight);
    grid.setCellPassable({1, 0}, c.corner_open || c.goal == TilePos{1, 0});
    EXPECT_EQ(routeOf(grid, {0, 0}, c.goal), c.route) << c.goal.x << "," << c.goal.y << " weighing " << c.goal_weight;
  }
}

TEST(AStar, CellsOffTheGridAreHarmless) {
  AStar grid({2, 2});
  grid.setCellWeight({2, 0}, 7);
  grid.setCellWeight({-1, 1}, 7);
  for (const TilePos cell : Route{{0, 1}, {1, 0}, {2, 0}}) EXPECT_EQ(grid.getCellWeight(cell), AStar::LIGHTEST);
  EXPECT_EQ(routeOf(grid, {-1, 0}, {1, 1}), Route{});
  EXPECT_EQ(routeOf(grid, {0, 0}, {1, 5}), Route{});

  // A detour over cells beside the grid would be cheaper than the heavy cell, were they open.
  AStar lane({1, 3});
  lane.setCellWeight({0, 1}, 3);
  EXPECT_EQ(routeOf(lane, {0, 0}, {0, 2}), (Route{{0, 0}, {0, 1}, {0, 2}}));
}

TEST(AStarProxy, OpensTheLaneFromBaseToBase) {
  const auto map = loadTileMap("tmx/tarvo_battle_pve.tmx");
  AStarProxy grid(*map);
  ASSERT_EQ(grid.size(), (TileExtent{10, 10}));
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(grid.isPassable({x, 9}), x == 4 || x == 5) << x;
    EXPECT_EQ(grid.phyToTile(grid.tileToPhy({x, 9 - x})), (TilePos{x, 9 - x}));
  }
  const auto plane = [&](Vec2 tile) { return PhysicsLayer::convertToPhysics2D(utils::coordTileToScreen(tile, *map)); };
  Route route;
  grid.startPathFinding1(plane({16, 22}), plane({16, 13}), route);
  EXPECT_EQ(route, (Route{{5, 7}, {5, 6}, {5, 5}, {5, 4}}));
}

}  // namespace
}  // namespace tarvo
