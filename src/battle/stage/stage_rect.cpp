/*
 * Looks up named objects in the map's "meta" group and turns their points and outlines into screen
 * positions.
 */
#include "battle/stage/stage_rect.h"

#include <string>

#include "battle/stage/tile_coords.h"

namespace tarvo {
namespace {

constexpr int MAX_OUTLINES = 10;

std::vector<Outline> readOutlines(const TileMapData& map, const std::string& prefix) {
  std::vector<Outline> outlines;
  for (int number = 1; number <= MAX_OUTLINES; ++number) {
    const MapObject* line = metaObject(map, prefix + std::to_string(number));
    // Numbering must run from 1 without gaps: if number 3 is lacking, number 4 is not read.
    // Refusing an empty line also keeps the pop_back below valid.
    if (!line || line->polyline.empty()) break;
    Outline& outline = outlines.emplace_back();
    for (const Vec2 offset : line->polyline) {
      // Offsets have their y the other way up from the object's position: (100, 50) with offset
      // (10, 20) gives (110, 30).
      outline.push_back(utils::coordObjToScreen(line->position + Vec2{offset.x, -offset.y}, map));
    }
    outline.pop_back();  // a closed line ends on its first point
  }
  return outlines;
}

}  // namespace

const MapObject* metaObject(const TileMapData& map, std::string_view name) {
  const ObjectGroup* meta = map.objectGroup("meta");
  return meta ? meta->object(name) : nullptr;
}

std::optional<Vec2> metaPoint(const TileMapData& map, std::string_view name) {
  const MapObject* object = metaObject(map, name);
  if (!object) return std::nullopt;
  return utils::coordObjToScreen(object->position, map);
}

// The lists are declared before tile_map_ and so are built first; they must read the parameter,
// not the member.
StageRect::StageRect(const TileMapData& map)
    : red_poly_list(readOutlines(map, "red_poly_line")),
      green_poly_list(readOutlines(map, "green_poly_line")),
      tile_map_(map) {}

// On 5 by 5 tiles this is the corner point of (3, 3), which is the bottom corner of the middle
// tile (2, 2).
Vec2 StageRect::midPos() const { return utils::coordTileToScreen(midTilePos(), tile_map_); }

}  // namespace tarvo
