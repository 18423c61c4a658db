/*
 * Converts between object coordinates and screen positions, and works out the anchors, panels and
 * outlines of footprints. The footprint geometry rests on the tile corner points from the header's
 * conversions.
 */
#include "battle/stage/tile_coords.h"

#include <algorithm>

#include "battle/core/battle_trace.h"
#include "battle/stage/vector_math.h"

namespace tarvo::utils {

// With tiles of 64 by 32 and a content height of 320, object (96, 32) lands at (128, 128).
Vec2 coordObjToScreen1(Vec2 object, Size tile_size, Size content_size) {
  return {(object.x + object.y) * tile_size.width / tile_size.height / 2,
          (object.y - object.x) / 2 + content_size.height / 2};
}

Vec2 coordObjToScreen(Vec2 object, const TileMapData& map) {
  const Size content = map.contentSize();
  const Vec2 screen = coordObjToScreen1(object, map.tile_size, content);
  traceLockStep("obj_pos({:f},{:f}), fnl_pos({:f},{:f}), tile_size({:f},{:f}), map_size({:f},{:f})", object.x, object.y,
                screen.x, screen.y, map.tile_size.width, map.tile_size.height, content.width, content.height);
  return screen;
}

// Undoes coordObjToScreen1 through half the sum and half the difference of x and y: (128, 128)
// gives 64 and -32, hence (96, 32) again.
Vec2 coordScreenToObj(Vec2 screen, const TileMapData& map) {
  const double half_sum = screen.x * map.tile_size.height / map.tile_size.width;
  const double half_difference = screen.y - map.contentSize().height / 2;
  return {half_sum - half_difference, half_sum + half_difference};
}

// The anchor lies one past the footprint's last tile, so the map's full width and height are still
// valid: 2 by 2 on a map of 10 by 10 takes anchors 2 to 10.
bool tileRangeCheck(TilePos anchor, TileExtent size, const TileMapData& map) {
  return anchor.x >= size.width && anchor.y >= size.height && anchor.x <= map.map_size.width &&
         anchor.y <= map.map_size.height;
}

TilePos tileRangeFixed(TilePos anchor, TileExtent size, const TileMapData& map) {
  // The map's bound is applied last, so a footprint larger than the map gets the map's size as
  // anchor and still fails tileRangeCheck.
  return {std::min(std::max(anchor.x, size.width), map.map_size.width),
          std::min(std::max(anchor.y, size.height), map.map_size.height)};
}

// Height 3 at anchor (8, 8) gives (8, 7), as 3 / 2 is cut to 1.
TilePos tileEnterPos(TilePos anchor, TileExtent size) { return {anchor.x, anchor.y - size.height / 2}; }

TilePanel buildTilePanel(TileExtent size, const TileMapData& map) {
  const auto corner = [&](TilePos tile) { return coordTileToScreen1(tile, size, map.tile_size); };
  const auto between = [&](TilePos a, TilePos b) {
    // A corner point is the top of its diamond; half a tile height down lies the tile's centre.
    return vectorMid(corner(a), corner(b)) - Vec2{0, map.tile_size.height / 2};
  };
  const auto [w, h] = size;
  TilePanel panel{.tiles = size,
                  .corners = {},
                  .arrows = {between({0, h}, {w - 1, h}), between({w, h - 1}, {w, 0}), between({0, -1}, {w - 1, -1}),
                             between({-1, h - 1}, {-1, 0})},
                  .size = tileSizeToScreenSize(size, map)};
  // Row by row, the order in which TilePanel::pos must find them through indexOf.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) panel.corners.push_back(corner({x, y}));
  }
  return panel;
}

Size tileSizeToScreenSize(TileExtent size, const TileMapData& map) {
  return {size.width * map.tile_size.width, size.height * map.tile_size.height};
}

// The other three corners are the corner points of the neighbouring tiles, so they need not lie on
// the map.
Diamond tileDiamond(TilePos tile, const TileMapData& map) {
  const auto corner = [&](TilePos offset) { return coordTileToScreen(tile + offset, map); };
  return {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
}

// Width and height count tiles and may be fractional: 2 by 2 tiles of 64 by 32 reach 64 sideways
// and 32 up and down from the centre.
Diamond unitVertex(Vec2 center, double width, double height, const TileMapData& map) {
  const Vec2 right{width / 2 * map.tile_size.width, 0};
  const Vec2 up{0, height / 2 * map.tile_size.height};
  return {center - up, center + right, center + up, center - right};
}

}  // namespace tarvo::utils
