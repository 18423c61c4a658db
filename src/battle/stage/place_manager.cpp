/*
 * Reads the placeable tiles from one map layer into a flat table and tests footprints against it.
 * The nearest-place queries try the tile under the position first and then search outwards in
 * rings with the same footprint test.
 */
#include "battle/stage/place_manager.h"

#include "battle/stage/tile_coords.h"

namespace tarvo {

void PlaceManager::initialize(const TileMapData& map) {
  map_size_ = map.map_size;
  tile_size_ = map.tile_size;
  // Filled before the layer is looked up, so a map without it has no placeable tile.
  can_place_.assign(map_size_.count(), false);
  const TileLayer* layer = map.layer(PLACE_TRUE_LAYER);
  if (!layer) return;
  for (size_t i = 0; i < can_place_.size(); ++i) {
    const std::string* value = map.tileProperty(layer->gids[i], "CanPlace");
    can_place_[i] = value && *value == "true";
  }
}

bool PlaceManager::checkTilePosCanPlace(TilePos tile, TileExtent size, TilePos offset) const {
  if (!map_size_.contains(tile)) return false;
  // Halves are cut to whole tiles: on tile (5, 5) a size of 3 covers 4 to 6 each way, a size of 2
  // covers 4 and 5.
  const TilePos first = tile + offset + TilePos{-(size.width / 2), -(size.height / 2)};
  for (int x = 0; x < size.width; ++x) {
    for (int y = 0; y < size.height; ++y) {
      const TilePos covered = first + TilePos{x, y};
      if (map_size_.contains(covered) && !isPlaceable(covered)) return false;
    }
  }
  return true;
}

TilePos PlaceManager::nearestTilePosCanPlace(Vec2 position, int limit, int size) const {
  const auto fits = [&](TilePos tile) { return checkTilePosCanPlace(tile, {size, size}); };
  const TilePos start = tileAt(position);
  return fits(start) ? start : searchRings(start, limit, fits).value_or(start);
}

Vec2 PlaceManager::nearestPosCanPlace(Vec2 position, int limit, int size) const {
  // Keeps the exact position when it fits. When no tile is found, the result is still moved to the
  // corner of the position's own tile.
  if (checkTilePosCanPlace(tileAt(position), {size, size})) return position;
  return utils::coordTileToScreen1(nearestTilePosCanPlace(position, limit, size), map_size_, tile_size_);
}

TilePos PlaceManager::tileAt(Vec2 position) const { return utils::coordScreenToTile1(position, map_size_, tile_size_); }

}  // namespace tarvo
