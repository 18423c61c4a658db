/*
 * Parses one small isometric map held as text, first as it stands and then with one piece spoiled
 * at a time. The good run follows tile numbers from the layer through the tileset to the image and
 * its properties. The spoiled runs check that parsing stops with an error that begins with the
 * file name and line.
 */
#include "base/tile_map_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

constexpr std::string_view MAP = R"(<map orientation="isometric" width="2" height="2" tilewidth="64" tileheight="32">
 <tileset firstgid="3" name="ground" tilewidth="64" tileheight="32" tilecount="4" columns="2">
  <image source="../art/ground.png"/>
  <tile id="1"><properties><property name="CanPlace" value="true"/></properties></tile>
 </tileset>
 <layer name="floor" visible="0">
  <data encoding="csv">0,4,
3,6</data>
 </layer>
 <objectgroup name="meta">
  <object name="wall" x="8" y="16.5"><polyline points="0,0 32,-4"/></object>
 </objectgroup>
</map>)";

TEST(TileMapData, ReadsTilesetsLayersAndObjects) {
  const auto map = parseTileMap(MAP, "tmx/a.tmx");
  ASSERT_TRUE(map) << map.error();
  // An isometric map is (2 + 2) half tiles wide and high: 4 * 32 by 4 * 16.
  EXPECT_EQ(map->contentSize(), (Size{128, 64}));
  EXPECT_EQ(map->tilesetOf(6)->image, "art/ground.png");
  // Global id 6 is the tileset's tile 3, which with two columns lies in column 1 of row 1.
  EXPECT_EQ(map->tilesetOf(6)->imageRect(6), (Rect{64, 32, 64, 32}));

  const TileLayer& floor = *map->layer("floor");
  EXPECT_FALSE(floor.visible);
  // The cell holds 4, the tileset's tile 1, which has the property; the cell below holds 3, tile
  // 0, which has none.
  EXPECT_EQ(*map->tileProperty(floor.gidAt({1, 0}), "CanPlace"), "true");
  EXPECT_EQ(map->tileProperty(floor.gidAt({0, 1}), "CanPlace"), nullptr);
  // A cell outside the layer reads as empty.
  EXPECT_EQ(floor.gidAt({2, 0}), 0);

  const MapObject& wall = *map->objectGroup("meta")->object("wall");
  // The file measures y downwards from the top and the map upwards from the bottom: 64 - 16.5.
  EXPECT_EQ(wall.position, (Vec2{8, 47.5}));
  EXPECT_THAT(wall.polyline, testing::ElementsAre(Vec2{0, 0}, Vec2{32, -4}));
}

TEST(TileMapData, ErrorsNameTheFileAndTheLine) {
  const struct {
    std::string_view good, bad, error;
  } cases[] = {
      {"isometric", "orthogonal", "a.tmx:1: not an isometric map"},
      {R"(width="2")", R"(width="0")", "a.tmx:1: \"width\" must be"},
      {R"(id="1")", R"(id="4")", "a.tmx:4: \"id\" must be"},
      {"csv", "base64", "a.tmx:6: a layer needs CSV"},
      {"3,6", "3", "a.tmx:7: the layer has 3 tiles"},
      {"3,6", "3,7", "a.tmx:7: no tileset has the tile 7"},
      {"16.5", "nan", "a.tmx:11: \"nan\" is not a number"},
      {"32,-4", "32", "a.tmx:11: a point"},
      {"</objectgroup>", "</group>", "a.tmx:12: "},
  };
  for (const auto& [good, bad, error] : cases) {
    std::string text(MAP);
    // Only the first match is replaced, so each good piece must occur first at the spot that the
    // case means to spoil.
    text.replace(text.find(good), good.size(), bad);
    EXPECT_THAT(parseTileMap(text, "a.tmx").error(), testing::StartsWith(std::string(error)));
  }
  EXPECT_FALSE(loadTileMap("tmx/absent.tmx"));
}

}  // namespace
}  // namespace tarvo
