// Conversions between an isometric map's tiles, its object coordinates and screen positions (the map's own pixels,
// +y upwards), and the geometry of footprints.
//
// A tile's corner point is the top corner of its diamond. A footprint anchored at (x, y) covers the columns
// x - width .. x - 1 and the rows y - height .. y - 1, so the anchor's corner point is its bottom corner.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "base/geometry.h"
#include "base/tile_map_data.h"

namespace tarvo {

// A footprint laid out as a small map of its own, for the editors' drag markers.
struct TilePanel {
  TileExtent tiles;
  std::vector<Vec2> corners;
  // Beyond the last row, beyond the last column, before the first row, before the first column.
  std::array<Vec2, 4> arrows;
  Size size;

  Vec2 pos(TilePos tile) const { return corners[tiles.indexOf(tile)]; }
};

using Diamond = std::array<Vec2, 4>;

namespace utils {

// Fractional tile coordinates give the points between corners.
inline Vec2 coordTileToScreen1(Vec2 tile, TileExtent map_size, Size tile_size) {
  return {(tile.x - tile.y + map_size.width) * tile_size.width / 2,
          (2 * map_size.height - tile.x - tile.y) * tile_size.height / 2};
}

inline Vec2 coordTileToScreen1(TilePos tile, TileExtent map_size, Size tile_size) {
  return coordTileToScreen1(Vec2{static_cast<double>(tile.x), static_cast<double>(tile.y)}, map_size, tile_size);
}

inline Vec2 coordTileToScreen(Vec2 tile, const TileMapData& map) {
  return coordTileToScreen1(tile, map.map_size, map.tile_size);
}

inline Vec2 coordTileToScreen(TilePos tile, const TileMapData& map) {
  return coordTileToScreen1(tile, map.map_size, map.tile_size);
}

// Floors a coordinate to a column or row. Absurd values and NaN end up far off any map instead of overflowing.
inline int floorToTile(double value) {
  constexpr int FAR = 1'000'000;
  if (!(value > -FAR && value < FAR)) return value > 0 ? FAR : -FAR;
  const int whole = static_cast<int>(value);
  return value < whole ? whole - 1 : whole;
}

inline TilePos coordScreenToTile1(Vec2 screen, TileExtent map_size, Size tile_size) {
  const double across = screen.x / tile_size.width;
  const double up = screen.y / tile_size.height;
  const double half_width = map_size.width / 2.0;
  return {floorToTile(map_size.height - (up - across) - half_width),
          floorToTile(map_size.height - (up + across) + half_width)};
}

inline TilePos coordScreenToTile(Vec2 screen, const TileMapData& map) {
  return coordScreenToTile1(screen, map.map_size, map.tile_size);
}

Vec2 coordObjToScreen1(Vec2 object, Size tile_size, Size content_size);
Vec2 coordObjToScreen(Vec2 object, const TileMapData& map);
Vec2 coordScreenToObj(Vec2 screen, const TileMapData& map);

// Whether the footprint lies inside the map; the nearest anchor at which it does.
bool tileRangeCheck(TilePos anchor, TileExtent size, const TileMapData& map);
[[nodiscard]] TilePos tileRangeFixed(TilePos anchor, TileExtent size, const TileMapData& map);
TilePos tileEnterPos(TilePos anchor, TileExtent size);

TilePanel buildTilePanel(TileExtent size, const TileMapData& map);
Size tileSizeToScreenSize(TileExtent size, const TileMapData& map);

// Lower objects draw in front of higher ones and, on one height, the left one in front.
inline double getObjZOrder(Vec2 screen, Size content_size) { return -(screen.x + screen.y * content_size.width); }

// The outline of a tile, to fill on a drawing node: top, right, bottom, left.
Diamond tileDiamond(TilePos tile, const TileMapData& map);
// The corners of a block of tiles centred on a point: bottom, right, top, left.
Diamond unitVertex(Vec2 center, double width, double height, const TileMapData& map);

}  // namespace utils
}  // namespace tarvo
