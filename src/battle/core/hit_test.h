// Whether points and units lie in the shapes of area effects. Shapes go by their names in the skill table: "circle",
// "sector" and "rect". Any other name is traced and hits nothing.
#pragma once

#include <array>
#include <string_view>

#include "base/geometry.h"

namespace tarvo::utils {

// The bounding angles of a sector, each from -180 to 180. `low` is above `high` when the sector wraps past 180.
struct SectorRange {
  double low;
  double high;
};
SectorRange getSectorIncludedRange(double facing, double width);

// Whether the vector points into the sector. A width of 360 degrees or more covers every direction.
bool checkPointInSectordAngle(Vec2 vector, double facing, double width);

// Whether a round target is hit by a circle or a sector round `center`. A "rect" never hits this way.
bool checkHitInShape(Vec2 center, Vec2 target, std::string_view shape, double range, double width, double facing,
                     double target_radius);

// For a screen point relative to the shape's centre. The sizes are: of a "rect", width and height; of a "circle" (an
// ellipse half as high as wide), the horizontal radius; of a "sector", radius and angle.
bool checkPointInShape(Vec2 point, std::string_view shape, double size1, double size2, double facing);

// For a parallelogram with its corners in either winding. The edges count as inside.
bool checkInRectangle(const std::array<Vec2, 4>& corners, Vec2 point);

}  // namespace tarvo::utils
