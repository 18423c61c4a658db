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
  if (isCheapestStep(start, goal)) {  // three searches in four, as units walk up to their targets
    keepRoom(route);
    route.push_back(start);
    route.push_back(goal);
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

// Whether the step from start to a neighbour is cheaper than every other way, which the search would find alone. Any
// other way takes two steps at least, one of them into the goal: it costs no less than a straight step into the
// lightest cell and one into the goal. A straight step costs less than that at any weight, a diagonal one only while
// its surplus over a straight step, times the goal's weight, stays under a straight step, and where it cuts no corner.
bool AStar::isCheapestStep(TilePos start, TilePos goal) const {
  const TilePos step{goal.x - start.x, goal.y - start.y};
  if (std::abs(step.x) > 1 || std::abs(step.y) > 1) return false;
  if (step.x == 0 || step.y == 0) return true;
  return at(goal).weight * (DIAGONAL_COST - STRAIGHT_COST) < STRAIGHT_COST * LIGHTEST &&
         at({start.x + step.x, start.y}).passable && at({start.x, start.y + step.y}).passable;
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
