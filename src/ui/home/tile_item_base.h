// A view that stands on a tile of an isometric map: placed on its tile, and drawn in front of the items behind it.
#pragma once

#include "base/tile_map_data.h"
#include "ui/view_base.h"

namespace tarvo {

class TileItemBase : public ViewBase {
 public:
  // The order of an item lifted above all others, while it is chosen or dragged.
  static constexpr int TOP_ZORDER = 100000;

  // Call before anything else. The map's space is where tiles and points are counted.
  void init(TileExtent tile_size, const TileMapData& map);
  // The item's bottom middle goes to the tile's top corner.
  void setTilePosition(TilePos tile_pos);
  void setTopZOrder(bool top);
  void updateZOrder();
  // Snaps a world point to the tile under it, moved by half the footprint's height.
  void setPositionToTile(Vec2 world_point);

  TilePos tilePos() const { return tile_pos_; }
  TileExtent tileSize() const { return tile_size_; }
  static int zOrderOf(TilePos tile) { return static_cast<int>(std::ceil(1.5 * tile.x)) + tile.y; }

 private:
  TileExtent tile_size_;
  const TileMapData* map_ = nullptr;
  TilePos tile_pos_;
  bool top_zorder_ = false;
};

}  // namespace tarvo
