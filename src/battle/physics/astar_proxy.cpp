/*
 * Lays the coarse grid over the map and ties its cells to plane positions. The constructor's
 * initializers build on each other: the cell count comes first, then the origin, then the cell
 * size worked out from both, and readPassability last.
 */
#include "battle/physics/astar_proxy.h"

#include <algorithm>
#include <cmath>

#include "battle/core/battle_define.h"
#include "battle/physics/physics_layer.h"
#include "battle/stage/place_manager.h"
#include "battle/stage/vector_math.h"

namespace tarvo {
namespace {

// Rounds up, so that leftover tiles get a cell: 10 tiles make 4 cells, the last holding one tile.
int cellsFor(int tiles) { return (tiles + AStarProxy::GRID_MULT - 1) / AStarProxy::GRID_MULT; }

Vec2 planeCorner(TilePos tile, const TileMapData& map) {
  return PhysicsLayer::convertToPhysics2D(utils::coordTileToScreen(tile, map));
}

}  // namespace

AStarProxy::AStarProxy(const TileMapData& map)
    : astar_({cellsFor(map.map_size.width), cellsFor(map.map_size.height)}),
      phy_orgin_(planeCorner({0, 0}, map)),
      grid_width_(std::floor((planeCorner({map.map_size.width, 0}, map).x - phy_orgin_.x) / size().width)),
      grid_height_(std::floor((planeCorner({0, map.map_size.height}, map).y - phy_orgin_.y) / size().height)) {
  readPassability(map);
}

// A lane runs straight, so one row of tiles decides for whole columns of cells. Maps keep their lane on that row.
void AStarProxy::readPassability(const TileMapData& map) {
  const PlaceManager places(map);
  const int sample_row = (size().height + 1) / 2;
  for (int column = 0; column < size().width; ++column) {
    bool passable = true;
    // One tile that is not placeable blocks the whole column. The bound keeps a partly filled last
    // column on the map.
    for (int x = column * GRID_MULT; x < std::min((column + 1) * GRID_MULT, map.map_size.width); ++x) {
      passable = passable && places.isPlaceable({x, sample_row});
    }
    for (int row = 0; row < size().height; ++row) {
      astar_.setCellPassable({column, row}, passable);
      astar_.setCellWeight({column, row}, ASTAR_WEIGHT_NORMAL);
    }
  }
}

Vec2 AStarProxy::tileToPhy(TilePos cell) const {
  return utils::vector(cell.x * grid_width_ + phy_orgin_.x + grid_width_ / 2,
                       cell.y * grid_height_ + phy_orgin_.y + grid_height_ / 2);
}

// Sets the weight without counting units: after two calls for one cell, a single unset makes it
// normal again.
void AStarProxy::setCellUnitWeight(Vec2 plane) { setCellWeight1(plane, ASTAR_WEIGHT_UNIT); }

void AStarProxy::unsetCellUnitWeight(Vec2 plane) { setCellWeight1(plane, ASTAR_WEIGHT_NORMAL); }

}  // namespace tarvo
