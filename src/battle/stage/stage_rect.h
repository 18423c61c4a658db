// What belongs to a battle map as a whole: its size, its named points and the outlines of its obstacles.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/tile_map_data.h"

namespace tarvo {

using Outline = std::vector<Vec2>;

// A named object of the map's "meta" group, or null; and its screen position, not rounded.
const MapObject* metaObject(const TileMapData& map, std::string_view name);
std::optional<Vec2> metaPoint(const TileMapData& map, std::string_view name);

// The map must outlive the rect.
class StageRect {
 public:
  explicit StageRect(const TileMapData& map);

  Size stageSize() const { return tile_map_.contentSize(); }
  TileExtent tileSize() const { return tile_map_.map_size; }
  TilePos midTilePos() const { return {(tileSize().width + 1) / 2, (tileSize().height + 1) / 2}; }
  Vec2 midPos() const;

  std::vector<Outline> red_poly_list;    // obstacles, in screen positions
  std::vector<Outline> green_poly_list;  // deploy areas, for drawing only

 private:
  const TileMapData& tile_map_;
};

}  // namespace tarvo
