#include "views/fight/hud/debug_overlay.h"
#include "battle/match/battle_view_parts.h"

#include <array>

#include "battle/core/display_define.h"

namespace tarvo::fight {

void DebugOverlay::update(double /*dt*/) {
  clear();
  if (UI_DEBUG_MODE) drawAgents();
  if (ASTAR_DEBUG_MODE) drawGrid();
}

void DebugOverlay::drawAgents() {
  constexpr std::array COLOR_OF_KIND{colors::GREEN, colors::YELLOW, colors::RED.withAlpha(160)};
  for (const PhysicsDebugLine& line : battle_.physicsDebugLines())
    strokeLine(line.from, line.to, 2, COLOR_OF_KIND[line.kind]);
}

void DebugOverlay::drawGrid() {
  const AStarProxy& grid = battle_.astar();
  for (int y = 0; y < grid.size().height; ++y) {
    for (int x = 0; x < grid.size().width; ++x) {
      const bool taken = grid.getCellWeight2({x, y}) > ASTAR_WEIGHT_NORMAL;
      const Color color = !grid.isPassable({x, y}) ? colors::RED : taken ? colors::YELLOW : colors::GREEN;
      fillCircle(PhysicsLayer::getScreenPos(grid.tileToPhy({x, y})), 8, color);
    }
  }
}

}  // namespace tarvo::fight
