// The coarse path grid that lies over the physics plane: one cell for each block of 3 x 3 tiles.
// Operations ending in 1 take plane positions, those ending in 2 take cells.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "base/tile_map_data.h"
#include "battle/physics/astar.h"
#include "battle/stage/tile_coords.h"

namespace tarvo {

class AStarProxy {
 public:
  static constexpr int GRID_MULT = 3;

  explicit AStarProxy(const TileMapData& map);

  TileExtent size() const { return astar_.size(); }
  bool isPassable(TilePos cell) const { return astar_.isPassable(cell); }

  TilePos phyToTile(Vec2 plane) const {
    return {utils::floorToTile((plane.x - phy_orgin_.x) / grid_width_),
            utils::floorToTile((plane.y - phy_orgin_.y) / grid_height_)};
  }
  // The cell's centre.
  Vec2 tileToPhy(TilePos cell) const;

  void setCellWeight1(Vec2 plane, int weight) { setCellWeight2(phyToTile(plane), weight); }
  void setCellWeight2(TilePos cell, int weight) { astar_.setCellWeight(cell, weight); }
  int getCellWeight1(Vec2 plane) const { return getCellWeight2(phyToTile(plane)); }
  int getCellWeight2(TilePos cell) const { return astar_.getCellWeight(cell); }
  void setCellUnitWeight(Vec2 plane);
  void unsetCellUnitWeight(Vec2 plane);

  // Replace `route` by the cells from start to goal, both included. It is left empty when there is no way, as from
  // or to a cell that is blocked or off the grid.
  void startPathFinding1(Vec2 from, Vec2 to, std::vector<TilePos>& route) {
    startPathFinding2(phyToTile(from), phyToTile(to), route);
  }
  void startPathFinding2(TilePos from, TilePos to, std::vector<TilePos>& route) {
    astar_.startPathFinding(from, to, route);
  }

  void removeCells() { astar_.removeCells(); }

 private:
  void readPassability(const TileMapData& map);

  AStar astar_;
  Vec2 phy_orgin_;
  double grid_width_;
  double grid_height_;
};

}  // namespace tarvo
