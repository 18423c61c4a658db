/*
 * Places a view on the tile grid and derives its stacking from its tile. init has to come first,
 * since both ways of placing do nothing without a map.
 */
#include "ui/home/tile_item_base.h"

#include <cmath>

#include "battle/stage/tile_coords.h"

namespace tarvo {

void TileItemBase::init(TileExtent tile_size, const TileMapData& map) {
  tile_size_ = tile_size;
  map_ = &map;
  tile_pos_ = {0, 0};
  top_zorder_ = false;
}

void TileItemBase::setTilePosition(TilePos tile_pos) {
  if (!map_) return;
  setAnchor({0.5, 0});
  setPosition(utils::coordTileToScreen1(tile_pos, map_->map_size, map_->tile_size));
  // Stored before updateZOrder, which reads it.
  tile_pos_ = tile_pos;
  updateZOrder();
}

void TileItemBase::setTopZOrder(bool top) {
  if (top == top_zorder_) return;
  top_zorder_ = top;
  updateZOrder();
}

void TileItemBase::updateZOrder() { setZOrder(top_zorder_ ? TOP_ZORDER : zOrderOf(tile_pos_)); }

void TileItemBase::setPositionToTile(Vec2 world_point) {
  if (!map_ || !parent()) return;
  const TilePos under = utils::coordScreenToTile1(parent()->toLocal(world_point), map_->map_size, map_->tile_size);
  // Moves the item by half its height in tiles, rounded down: at a height of 3, a point over tile
  // (5, 5) gives (6, 6).
  const int shift = tile_size_.height / 2;
  setTilePosition({under.x + shift, under.y + shift});
}

}  // namespace tarvo
