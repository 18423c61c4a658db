#include "battle/physics/astar.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tarvo {
namespace {

constexpr int STRAIGHT_COST = 10;
constexpr int DIAGONAL_COST = 14;
constexpr TilePos STEPS[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

int freeWayCost(TilePos from, TilePos to) {
  const int dx = std::abs(from.x - to.x);
  const int dy = std::abs(from.y - to.y);
  return STRAIGHT_COST * std::abs(dx - dy) + DIAGONAL_COST * std::min(dx, dy);
}

}  // namespace

AStar::AStar(TileExtent size) : size_(size), cells_(size.count()) { open_.reserve(cells_.size()); }

void AStar::setCellPassable(TilePos cell, bool passable) {
  if (size_.contains(cell)) at(cell).passable = passable;
}

void AStar::removeCells() {
  size_ = {};
  cells_.clear();
}

void AStar::startPathFinding(TilePos start, TilePos goal, std::vector<TilePos>& route) {
  route.clear();
  if (!isPassable(start) || !isPassable(goal)) return;
  ++search_;
  open_.clear();
  reach(start, start, 0, goal);
  while (!open_.empty()) {
    const TilePos cell = closeCheapest();
    if (cell != goal) {
      expand(cell, goal);
      continue;
    }
    // Room for any ordinary route, so that a caller's list grows once in its life.
    route.reserve(static_cast<size_t>(size_.width + size_.height));
    for (TilePos step = goal; step != start; step = at(step).previous) route.push_back(step);
    route.push_back(start);
    std::ranges::reverse(route);
    return;
  }
}

void AStar::reach(TilePos position, TilePos from, int cost, TilePos goal) {
  Cell& cell = at(position);
  if (cell.search != search_) {
    cell.search = search_;
    cell.closed = false;
    cell.estimate = freeWayCost(position, goal);
    open_.push_back(position);
  } else if (cell.closed || cost >= cell.cost) {
    return;
  }
  cell.cost = cost;
  cell.previous = from;
}

void AStar::expand(TilePos cell, TilePos goal) {
  for (const TilePos step : STEPS) {
    const TilePos next = cell + step;
    if (!isPassable(next)) continue;
    const bool diagonal = step.x != 0 && step.y != 0;
    if (diagonal && !(isPassable({next.x, cell.y}) && isPassable({cell.x, next.y}))) continue;
    reach(next, cell, at(cell).cost + (diagonal ? DIAGONAL_COST : STRAIGHT_COST) * at(next).weight, goal);
  }
}

// The open list holds a handful of cells, so a scan beats a heap. Ties go to the cell nearer the goal, then the older.
TilePos AStar::closeCheapest() {
  const auto cheapest = std::ranges::min_element(open_, {}, [this](TilePos position) {
    const Cell& cell = at(position);
    return std::pair(cell.cost + cell.estimate, cell.estimate);
  });
  const TilePos position = *cheapest;
  open_.erase(cheapest);
  at(position).closed = true;
  return position;
}

}  // namespace tarvo
