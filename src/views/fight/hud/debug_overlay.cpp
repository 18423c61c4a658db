/*
 * Redraws the battle's debug shapes from scratch at every update, each drawing behind its own
 * switch. Agents and grid are drawn on the overlay itself, while potential fields go to the child
 * layer `fields_`, which initialize must create before the first update.
 */
#include "views/fight/hud/debug_overlay.h"
#include "battle/match/battle_view_parts.h"

#include <algorithm>
#include <array>

#include "battle/stage/tile_coords.h"

namespace tarvo::fight {

void DebugOverlay::initialize() {
  fields_ = &add<DrawNode>();
  setUpdating(true);
}

void DebugOverlay::update(double /*dt*/) {
  // Clears the overlay's own shapes only; drawFields clears its layer itself.
  clear();
  if (switches_.agents) drawAgents();
  if (switches_.fields) drawFields();
  if (switches_.grid) drawGrid();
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
      // Impassable is tested first, so yellow means a tile that can be crossed but weighs more
      // than normal.
      const Color color = !grid.isPassable({x, y}) ? colors::RED : taken ? colors::YELLOW : colors::GREEN;
      fillCircle(PhysicsLayer::getScreenPos(grid.tileToPhy({x, y})), 8, color);
    }
  }
}

// Nothing shows until a developer attaches a walker to the battle: none walks by one.
void DebugOverlay::drawFields() {
  fields_->clear();
  if (!battle_.hasPfSimulator()) return;
  if (!switches_.every_agent) return drawAgentFields(WATCHED_AGENT);
  for (const BattleUnit* unit : battle_.units().getAliveUnits(CAMP_BOTH)) {
    if (const std::optional<int> agent = battle_.pfIndex(*unit)) {
      fields_->clear();
      drawAgentFields(*agent);
    }
  }
}

// A repelling field in red and an attracting one in green, the stronger the more opaque.
void DebugOverlay::drawAgentFields(int agent) {
  const TileMapData& map = battle_.tileMap();
  for (const auto& [tile, potential] : battle_.pfAgentFields(agent)) {
    // A potential of -150 gives 150 / 300 * 255, cut to 127, in green; beyond 300 either way the
    // alpha stays at 255.
    const auto alpha = static_cast<std::uint8_t>(std::min(255.0, std::abs(potential) / FULL_POTENTIAL * 255));
    const Color color = (potential > 0 ? colors::RED : colors::GREEN).withAlpha(alpha);
    fields_->fillPolygon(utils::tileDiamond(tile, map), color);
  }
}

}  // namespace tarvo::fight
