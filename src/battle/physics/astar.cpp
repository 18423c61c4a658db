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

std::size_t bordered(int length) { return static_cast<std::size_t>(length + 2); }

}  // namespace

AStar::AStar(TileExtent size)
    : size_(size), stride_(size.width + 2), cells_(bordered(size.width) * bordered(size.height)) {
  for (int y = -1; y <= size.height; ++y) {
    for (int x = -1; x <= size.width; ++x) {
      if (!size.contains({x, y})) at({x, y}).passable = false;
    }
  }
  open_.reserve(size.count());
}

void AStar::setCellPassable(TilePos cell, bool passable) {
  if (size_.contains(cell)) at(cell).passable = passable;
}

void AStar::removeCells() {
  size_ = {};
  cells_.clear();
}

// Room for any ordinary route, so that a caller's list grows once in its life.
void AStar::keepRoom(std::vector<TilePos>& route) const {
  route.reserve(static_cast<size_t>(size_.width + size_.height));
}

void AStar::reach(Open entered, TilePos from, int cost, TilePos goal) {
  Cell& cell = cells_[entered.index];
  if (cell.search != search_) {
    cell.search = search_;
    cell.closed = false;
    cell.estimate = freeWayCost(entered.position, goal);
    open_.push_back(entered);
  } else if (cell.closed || cost >= cell.cost) {
    return;
  }
  cell.cost = cost;
  cell.previous = from;
}

void AStar::startPathFinding(TilePos start, TilePos goal, std::vector<TilePos>& route) {
  route.clear();
  if (!isPassable(start) || !isPassable(goal)) return;
  if (start == goal) {
    keepRoom(route);
    route.push_back(start);
    return;
  }
  ++search_;
  open_.clear();
  const std::size_t goal_index = indexOf(goal);
  reach({indexOf(start), start}, start, 0, goal);
  while (!open_.empty()) {
    const Open cell = closeCheapest();
    if (cell.index != goal_index) {
      expand(cell, goal);
      continue;
    }
    keepRoom(route);
    for (TilePos step = goal; step != start; step = at(step).previous) route.push_back(step);
    route.push_back(start);
    std::ranges::reverse(route);
    return;
  }
}

void AStar::expand(Open cell, TilePos goal) {
  const int cost = cells_[cell.index].cost;
  const auto neighbour = [&](int dx, int dy) -> const Cell& {
    return cells_[cell.index + static_cast<std::size_t>(dy * stride_ + dx)];
  };
  for (const TilePos step : STEPS) {
    const Cell& next = neighbour(step.x, step.y);
    if (!next.passable) continue;
    const bool diagonal = step.x != 0 && step.y != 0;
    if (diagonal && !(neighbour(step.x, 0).passable && neighbour(0, step.y).passable)) continue;
    const Open entered{cell.index + static_cast<std::size_t>(step.y * stride_ + step.x), cell.position + step};
    reach(entered, cell.position, cost + (diagonal ? DIAGONAL_COST : STRAIGHT_COST) * next.weight, goal);
  }
}

// The open list holds a handful of cells, so a scan beats a heap. Ties go to the cell nearer the goal, then the older.
AStar::Open AStar::closeCheapest() {
  const auto cheapest = std::ranges::min_element(open_, {}, [this](const Open& open) {
    const Cell& cell = cells_[open.index];
    return std::pair(cell.cost + cell.estimate, cell.estimate);
  });
  const Open found = *cheapest;
  open_.erase(cheapest);
  cells_[found.index].closed = true;
  return found;
}

}  // namespace tarvo
