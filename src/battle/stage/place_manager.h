// Which tiles of a map may be stood on, for single tiles and for square footprints, and the nearest that may.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "base/tile_map_data.h"

namespace tarvo {

inline constexpr std::string_view PLACE_TRUE_LAYER = "place_true_layer";
inline constexpr std::string_view PLACE_FALSE_LAYER = "place_false_layer";

class PlaceManager {
 public:
  PlaceManager() = default;
  explicit PlaceManager(const TileMapData& map) { initialize(map); }

  void initialize(const TileMapData& map);

  bool isPlaceable(TilePos tile) const { return map_size_.contains(tile) && can_place_[map_size_.indexOf(tile)]; }

  // The footprint is centred on the tile, then shifted by `offset`. Its part beyond the map's edge blocks nothing.
  bool checkTilePosCanPlace(TilePos tile, TileExtent size, TilePos offset = {}) const;
  bool checkPosCanPlace(Vec2 position) const { return isPlaceable(tileAt(position)); }

  // The nearest tile that takes a centred square footprint; the tile under the position when there is none.
  TilePos nearestTilePosCanPlace(Vec2 position, int limit, int size = 1) const;
  // The position itself when its tile takes the footprint, else the corner point of the nearest tile.
  Vec2 nearestPosCanPlace(Vec2 position, int limit, int size = 1) const;

  // The first tile that is `allowed` in up to `limit` square rings round `center`; in each ring the middles of the
  // sides come before the corners.
  template <typename Allowed>
  std::optional<TilePos> searchRings(TilePos center, int limit, Allowed allowed) const {
    const int rings = std::min(limit, static_cast<int>(std::max(tile_size_.width, tile_size_.height)));
    for (int r = 1; r <= rings; ++r) {
      for (int i = 1; i <= r; ++i) {
        const TilePos offsets[] = {{i - 1, r}, {-i, r}, {-r, i - 1}, {-r, -i},
                                   {r, 1 - i}, {r, i},  {1 - i, -r}, {i, -r}};
        for (const TilePos offset : offsets) {
          if (allowed(center + offset)) return center + offset;
        }
      }
    }
    return std::nullopt;
  }

 private:
  TilePos tileAt(Vec2 position) const;

  TileExtent map_size_;
  Size tile_size_{1, 1};
  std::vector<bool> can_place_;
};

}  // namespace tarvo
