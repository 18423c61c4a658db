/*
 * Tests points against circles, sectors and rectangles by squared distances, angles and cross
 * products. The two checks that take a shape's name share `checkPointInSectordAngle`, which gets
 * its bounds from `getSectorIncludedRange`. `checkInRectangle` needs only the corners.
 */
#include "battle/core/hit_test.h"

#include <cmath>

#include "base/log.h"
#include "battle/core/angles.h"
#include "battle/stage/vector_math.h"

namespace tarvo::utils {
namespace {

double squared(double value) { return value * value; }

}  // namespace

SectorRange getSectorIncludedRange(double facing, double width) {
  return {retrictDegreeToStandard(facing - width / 2), retrictDegreeToStandard(facing + width / 2)};
}

bool checkPointInSectordAngle(Vec2 vector, double facing, double width) {
  if (width >= 360) return true;
  const double angle = pointToStdDegree(vector);
  const auto [low, high] = getSectorIncludedRange(facing, width);
  // Facing 170 with a width of 40 gives 150 and -170, so 175 and -175 pass the second test. Only
  // the first includes the bounds themselves.
  return low <= high ? low <= angle && angle <= high : angle < high || angle > low;
}

bool checkHitInShape(Vec2 center, Vec2 target, std::string_view shape, double range, double width, double facing,
                     double target_radius) {
  const double distance_sq = vectorDistanceSq(center, target);
  const double reach = range + target_radius;
  if (shape == "circle") return distance_sq <= squared(round(reach));
  if (shape == "sector") {
    // Rounded after squaring, the circle's before: a reach of 10.4 allows 108 here and 100 there.
    // The target's radius widens the reach, not the angle.
    return distance_sq <= round(squared(reach)) && checkPointInSectordAngle(target - center, facing, width);
  }
  if (shape != "rect") logWarn("checkHitInShape: unknown shape type{}', spelling mistake?", shape);
  return false;
}

bool checkPointInShape(Vec2 point, std::string_view shape, double size1, double size2, double facing) {
  if (shape == "rect") return std::abs(point.x) <= size1 / 2 && std::abs(point.y) <= size2 / 2;
  // With a `size1` of 100, (0, 50) lies exactly on the edge.
  if (shape == "circle") return squared(point.x) + squared(2 * point.y) <= squared(size1);
  if (shape == "sector") {
    return point.lengthSquared() <= squared(size1) && checkPointInSectordAngle(point, facing, size2);
  }
  logWarn("checkPointInShape: unknown shape type{}', spelling mistake?", shape);
  return false;
}

bool checkInRectangle(const std::array<Vec2, 4>& corners, Vec2 point) {
  const auto side = [&](Vec2 from, Vec2 to) { return (to - from).cross(point - from); };
  const auto& [a, b, c, d] = corners;
  // Inside, a point is on the same side of two opposite edges; the other winding flips both signs
  // and leaves the product alone.
  return side(a, b) * side(c, d) >= 0 && side(b, c) * side(d, a) >= 0;
}

}  // namespace tarvo::utils
