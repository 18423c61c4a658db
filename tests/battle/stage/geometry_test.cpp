/*
 * Checks the stage's geometry from the bottom up: rounding vector helpers, conversion between
 * tiles and screen, footprints, the search for a free tile, routes in a graph, and finally the
 * shipped map files. The first groups work on a ten by ten isometric map built in memory, whose
 * numbers can be worked out by hand. The last loads real maps and puts their named points through
 * the same placement check, so it fails when a map is edited badly even if the code is right.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/log.h"
#include "base/mdebug.h"
#include "battle/stage/graph.h"
#include "battle/stage/place_manager.h"
#include "battle/stage/stage_rect.h"
#include "battle/stage/tile_coords.h"
#include "battle/stage/vector_math.h"

namespace tarvo {
namespace {

using namespace utils;

// Ten by ten tiles, of which those listed are placeable.
TileMapData smallMap(std::initializer_list<TilePos> placeable = {}) {
  // The whole map is 640 by 320 pixels, with tile (0, 0) at the top middle and screen y growing
  // upwards.
  TileMapData map{.map_size = {10, 10}, .tile_size = {64, 32}};
  map.tilesets.push_back({.tile_count = 1, .properties = {{0, {{"CanPlace", "true"}}}}});
  TileLayer layer{.name = std::string(PLACE_TRUE_LAYER), .size = map.map_size, .gids = std::vector<int>(100)};
  // The layer starts out full of 0, which stands for no tile; 1 refers to the tileset's single
  // tile, the one with the CanPlace property.
  for (const TilePos tile : placeable) layer.gids[layer.size.indexOf(tile)] = 1;
  map.layers.push_back(layer);
  return map;
}

TEST(VectorMath, RoundsHalvesUpAndSquaresBeforeRoots) {
  // Halves go up rather than away from zero, so -2.5 becomes -2 and not -3.
  EXPECT_EQ(vectorRound({2.5, -2.5}), (Vec2{3, -2}));
  // 0.25 + 0.25 = 0.5, which rounds up to 1; rounding the parts first would give 2.
  EXPECT_EQ(vectorLengthSq({0.5, 0.5}), 1);
  EXPECT_EQ(vectorDistance({0, 0}, {1, 1}), 1);
  EXPECT_EQ(vectorTruncate({3, 4}, 5), (Vec2{3, 4}));
  EXPECT_EQ(vectorTruncate({3, 4}, 2.5), (Vec2{1.5, 2}));
  // A zero vector has no direction, and yields the x axis instead of a division by zero.
  EXPECT_EQ(vectorNormalize({}), (Vec2{1, 0}));
}

TEST(TileCoords, ConvertBothWays) {
  const TileMapData map = smallMap();
  // A whole tile position maps to the tile's top corner: x = 320 + (9 - 0) * 32 = 608, y = 320 -
  // (9 + 0) * 16 = 176.
  EXPECT_EQ(coordTileToScreen(TilePos{9, 0}, map), (Vec2{608, 176}));
  EXPECT_EQ(coordScreenToTile({320, 310}, map), (TilePos{0, 0}));
  // The point is the corner shared by (0, 0) and (1, 1), and it belongs to the latter. The round
  // trip below relies on that, as it converts corners back; it includes tiles off the map.
  EXPECT_EQ(coordScreenToTile({320, 288}, map), (TilePos{1, 1}));
  for (int x = -2; x < 12; ++x) {
    for (int y = -2; y < 12; ++y)
      EXPECT_EQ(coordScreenToTile(coordTileToScreen(TilePos{x, y}, map), map), (TilePos{x, y}));
  }
  EXPECT_EQ(coordObjToScreen(coordScreenToObj({123, 45}, map), map), (Vec2{123, 45}));
  // Values that fit no integer must still end up outside the map, not on some tile of it.
  EXPECT_FALSE(map.map_size.contains(coordScreenToTile({std::nan(""), 1e300}, map)));
}

// The lock-step trace shows how the map's named points came to their screen positions.
TEST(TileCoords, TraceObjectPositionsOnlyWhileTheLockStepTraceIsOn) {
  const TileMapData map = smallMap();
  LogCapture log;
  coordObjToScreen({64, 0}, map);
  EXPECT_TRUE(log.lines().empty());
  mdebug::set(&mdebug::Switches::REAL_TIME_DEBUG, true);
  coordObjToScreen({64, 0}, map);
  EXPECT_THAT(log.lines(), testing::ElementsAre("obj_pos(64.000000,0.000000), fnl_pos(64.000000,128.000000), "
                                                "tile_size(64.000000,32.000000), map_size(640.000000,320.000000)"));
}

TEST(TileCoords, LayFootprintsOut) {
  const TileMapData map = smallMap();
  EXPECT_FALSE(tileRangeCheck({1, 10}, {2, 2}, map));
  // For a footprint of 2 by 2 the position is held between 2 and 10 on both axes: 0 rises to 2, 12
  // falls to 10.
  EXPECT_EQ(tileRangeFixed({0, 12}, {2, 2}, map), (TilePos{2, 10}));
  const TilePanel panel = buildTilePanel({3, 3}, map);
  EXPECT_EQ(panel.size, (Size{192, 96}));
  // The panel is laid out like a small map of its own: x = 96 + 2 * 32 = 160, y = 96 - 2 * 16 =
  // 64.
  EXPECT_EQ(panel.pos({2, 0}), (Vec2{160, 64}));
  EXPECT_THAT(panel.arrows, testing::ElementsAre(Vec2{32, 16}, Vec2{160, 16}, Vec2{160, 80}, Vec2{32, 80}));
}

TEST(PlaceManager, TestsFootprintsAndIgnoresWhatLeavesTheMap) {
  const PlaceManager places(smallMap({{0, 3}, {0, 4}, {4, 4}, {5, 4}, {4, 5}, {5, 5}}));
  // A footprint reaches from its position towards lower tiles: (5, 5) with 2 by 2 covers 4 to 5 on
  // both axes. The last argument shifts it, so (6, 6) with (-1, -1) covers the same four.
  EXPECT_TRUE(places.checkTilePosCanPlace({5, 5}, {2, 2}));
  EXPECT_FALSE(places.checkTilePosCanPlace({4, 4}, {2, 2}));
  EXPECT_TRUE(places.checkTilePosCanPlace({6, 6}, {2, 2}, {-1, -1}));
  // Half of this one lies at x = -1 and is left out of the test. A footprint wholly off the map,
  // as in the next line, is refused.
  EXPECT_TRUE(places.checkTilePosCanPlace({0, 4}, {2, 2}));
  EXPECT_FALSE(places.checkTilePosCanPlace({-1, 4}, {1, 1}));
}

TEST(PlaceManager, SearchesSidesBeforeCorners) {
  const Vec2 touch = coordTileToScreen(Vec2{5.5, 5.5}, smallMap());
  // (5, 6) shares a side with the touched tile (5, 5) and beats the corner (4, 6), although the
  // corner is listed first.
  EXPECT_EQ(PlaceManager(smallMap({{4, 6}, {5, 6}})).nearestTilePosCanPlace(touch, 3), (TilePos{5, 6}));
  EXPECT_EQ(PlaceManager(smallMap({{4, 4}, {6, 4}, {6, 6}, {4, 6}})).nearestTilePosCanPlace(touch, 3), (TilePos{4, 6}));
  // (9, 9) is four tiles away, beyond the reach of 3, so the touched tile itself comes back. The
  // result alone does not say whether the tile is placeable.
  EXPECT_EQ(PlaceManager(smallMap({{9, 9}})).nearestTilePosCanPlace(touch, 3), (TilePos{5, 5}));
  // When the touched tile is free the exact touch point is kept, not snapped to the tile's corner.
  EXPECT_EQ(PlaceManager(smallMap({{5, 5}})).nearestPosCanPlace(touch, 3), touch);
}

TEST(Graph, FindsRoutesAndPrefersTheLaterOfEqualOnes) {
  Graph graph(4);
  graph.insertTwoWayEdge(1, 2);
  graph.insertTwoWayEdge(2, 3);
  graph.insertTwoWayEdge(1, 3, 2);
  graph.insertTwoWayEdge(4, 4);
  // Three two-way edges make six; the loop from 4 to itself adds none.
  EXPECT_EQ(graph.edgeCount(), 6);
  // The way over 2 ties with the direct edge of weight 2 and wins. A next hop of 0 marks the end
  // of the route.
  EXPECT_EQ(graph.dijkstra(1, 3), (Graph::NextHops{{1, 2}, {2, 3}, {3, 0}}));
  EXPECT_EQ(graph.dijkstra(2, 2), (Graph::NextHops{{2, 0}}));
  // No edge leads to 4, yet the answer looks like a direct hop: a caller cannot recognise an
  // unreachable goal by it.
  EXPECT_EQ(graph.dijkstra(1, 4), (Graph::NextHops{{1, 4}, {4, 0}}));
  graph.deleteOneWayEdge(2, 3);
  EXPECT_EQ(graph.dijkstra(1, 3), (Graph::NextHops{{1, 3}, {3, 0}}));
  EXPECT_THROW(Graph(0), std::invalid_argument);
}

TEST(BattleMaps, HaveEveryNamedPointOnTheLane) {
  std::vector<std::string> names{"back_born_pos", "npc_pos1", "npc_pos2", "npc_pos3", "npc_pos4"};
  for (const std::string side : {"our_", "enemy_"}) {
    for (const char* name : {"base", "born1", "born2", "front_line1", "front_line2", "front_line3", "front_line4"}) {
      names.push_back(side + name);
    }
  }
  for (int slot = 1; slot <= 20; ++slot) names.push_back("pos" + std::to_string(slot));

  for (const std::string file : {"battle_pve", "battle_arena", "battle_resource", "boss", "fightforever"}) {
    const auto map = loadTileMap("tmx/tarvo_" + file + ".tmx");
    ASSERT_TRUE(map) << map.error();
    const PlaceManager places(*map);
    for (const std::string& name : names) {
      // A name that the map lacks falls back to the origin; the message names the file and the
      // point.
      EXPECT_TRUE(places.checkPosCanPlace(metaPoint(*map, name).value_or(Vec2{}))) << file << ": " << name;
    }
    // The defender's mirrored view swaps the halves about the middle.
    const StageRect stage(*map);
    EXPECT_EQ(vectorMid(*metaPoint(*map, "our_base"), *metaPoint(*map, "enemy_base")), stage.midPos());
    ASSERT_EQ(stage.red_poly_list.size(), 1u);
    ASSERT_EQ(stage.red_poly_list[0].size(), 4u);
    // Corners 0 and 2 lie opposite each other, so their middle is that of the whole area.
    EXPECT_EQ(vectorMid(stage.red_poly_list[0][0], stage.red_poly_list[0][2]), stage.midPos());
  }
}

}  // namespace
}  // namespace tarvo
