/*
 * Reflects points about the middle of the tile map, for the battlefield and for the screen.
 */
#include "battle/unit/unit_context.h"

#include "base/tile_map_data.h"
#include "battle/physics/physics_layer.h"

namespace tarvo {

Vec2 UnitContext::getMirrorPosition(Vec2 point) const {
  return PhysicsLayer::mirror(point, tile_map_->contentSize().center());
}

Vec2 UnitContext::getScreenMirrorPosition(Vec2 point) const {
  constexpr Vec2 normal{2, 1};
  const double along = (point - tile_map_->contentSize().center()).dot(normal);
  // Dividing by the squared length allows a normal that is not of unit length: an offset of (2, 1)
  // from the centre becomes (-2, -1).
  return point - normal * (2 * along / normal.lengthSquared());
}

}  // namespace tarvo
