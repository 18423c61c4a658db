// A* search over a small grid of weighted cells. Steps go to the eight neighbours, never across a blocked corner,
// and cost their length times the weight of the cell entered. A search allocates nothing.
#pragma once

#include <cstddef>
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
  // A cell of the open list, by its place among the cells and by its position.
  struct Open {
    std::size_t index;
    TilePos position;
  };

  // The cells lie row by row inside a border of blocked ones, so that the neighbours of a cell of the grid need no
  // test of whether they are on it.
  std::size_t indexOf(TilePos cell) const { return static_cast<std::size_t>((cell.y + 1) * stride_ + cell.x + 1); }
  Cell& at(TilePos cell) { return cells_[indexOf(cell)]; }
  const Cell& at(TilePos cell) const { return cells_[indexOf(cell)]; }
  void keepRoom(std::vector<TilePos>& route) const;
  bool isCheapestStep(TilePos start, TilePos goal) const;
  void reach(Open entered, TilePos from, int cost, TilePos goal);
  void expand(Open cell, TilePos goal);
  Open closeCheapest();

  TileExtent size_;
  int stride_;  // of a row, with its border
  std::vector<Cell> cells_;
  std::vector<Open> open_;
  uint32_t search_ = 0;
};

}  // namespace tarvo
