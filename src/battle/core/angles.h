// Angles and the eight facings. Angles are in degrees, 0 along +x and 90 along +y. A battle angle is measured on the
// physics plane, a screen angle on the screen.
#pragma once

#include <optional>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/core/trig.h"

namespace tarvo::utils {

// From -180 to 180.
inline double pointToStdDegree(Vec2 vector) { return atan2Degrees(vector.y, vector.x); }
inline double pointToRadian(Vec2 vector) { return pointToStdDegree(vector) * RADIANS_PER_DEGREE; }

// Shifts by one turn at most, towards [-180, 180].
constexpr double retrictDegreeToStandard(double degrees) {
  if (degrees > 180) return degrees - 360;
  return degrees < -180 ? degrees + 360 : degrees;
}

// Not inverse to each other: a direction's battle angle lies 45 degrees beyond the middle of the band that maps to it.
double directionToDegree(Direction direction);
Direction degreeToDirection(double battle_degrees);

// From 45 (up and right) to 360 (right).
double screenDirectionToDegree(Direction direction);
Direction screenDegreeToDirection(double screen_degrees);

// The facing as the defender sees it: reflected across the line from up-left to down-right.
Direction getMirrorDirection(Direction direction);

// The screen direction of a step to a neighbouring tile; nothing unless x and y are each -1, 0 or 1.
std::optional<Vec2> tileDirection2screenDirection(int x, int y);

// An arrow that lies on the ground, as it looks on the screen. The angle is from -270 to 90.
struct ScreenArrow {
  double degrees = 0;
  double length = 0;
};
inline ScreenArrow indicatorCovertor(double degrees, double length) {
  const Vec2 tip{length * cosDegrees(degrees), length * sinDegrees(degrees) * 5 / 3};
  const double angle = pointToStdDegree(tip);
  return {angle > 90 ? angle - 360 : angle, tip.length()};
}

}  // namespace tarvo::utils
