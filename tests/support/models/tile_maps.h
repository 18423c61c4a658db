// Small tile maps for the tests of placing and moving on the town's map.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "base/tile_map_data.h"
#include "battle/stage/place_manager.h"

namespace tarvo::test {

// Ten by ten tiles, all placeable but those listed.
inline TileMapData openMap(std::initializer_list<TilePos> blocked = {}) {
  TileMapData map{.map_size = {10, 10}, .tile_size = {64, 32}};
  map.tilesets.push_back({.tile_count = 1, .properties = {{0, {{"CanPlace", "true"}}}}});
  TileLayer layer{.name = std::string(PLACE_TRUE_LAYER), .size = map.map_size, .gids = std::vector<int>(100, 1)};
  for (const TilePos tile : blocked) layer.gids[layer.size.indexOf(tile)] = 0;
  map.layers.push_back(layer);
  return map;
}

}  // namespace tarvo::test
