// A* search over a small grid of weighted cells. Steps go to the eight neighbours, never across a blocked corner,
// and cost their length times the weight of the cell entered. A search allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "base/tile_map_data.h"

namespace tarvo {

// Cells off the grid are blocked, weigh `LIGHTEST` and ignore writes.
class AStar {
 public:
  static constexpr int LIGHTEST = 1;

  explicit AStar(TileExtent size);

  TileExtent size() const { return size_; }
  bool isPassable(TilePos cell) const { return size_.contains(cell) && at(cell).passable; }
  void setCellPassable(TilePos cell, bool passable);
  int getCellWeight(TilePos cell) const { return size_.contains(cell) ? at(cell).weight : LIGHTEST; }
  void setCellWeight(TilePos cell, int weight) {
    if (size_.contains(cell)) at(cell).weight = weight < LIGHTEST ? LIGHTEST : weight;
  }
  void removeCells();

  // Replaces `route` by the cheapest chain of cells from start to goal, both included; empty when there is none.
  void startPathFinding(TilePos start, TilePos goal, std::vector<TilePos>& route);

 private:
  struct Cell {
    int weight = LIGHTEST;
    bool passable = true;
    // The rest is valid only during the search numbered `search`.
    uint32_t search = 0;
    bool closed = false;
    int cost = 0;
    int estimate = 0;  // of the way still to go
    TilePos previous;
  };

  Cell& at(TilePos cell) { return cells_[size_.indexOf(cell)]; }
  const Cell& at(TilePos cell) const { return cells_[size_.indexOf(cell)]; }
  void reach(TilePos cell, TilePos from, int cost, TilePos goal);
  void expand(TilePos cell, TilePos goal);
  TilePos closeCheapest();

  TileExtent size_;
  std::vector<Cell> cells_;
  std::vector<TilePos> open_;
  uint32_t search_ = 0;
};

}  // namespace tarvo
