// The battle's vector measures. Most round to whole numbers, so that decisions compare exact values.
// Sums, differences and multiples are the operators of Vec2.
#pragma once

#include <cmath>

#include "base/geometry.h"

namespace tarvo::utils {

// The nearest whole number, halves upwards (std::round takes them away from zero).
inline double round(double x) { return std::floor(x + 0.5); }
// To that many decimal places; a negative count rounds to tens, hundreds and so on.
inline double round2(double number, int digits = 0) {
  double unit = 1;
  for (int place = 0; place < std::abs(digits); ++place) unit *= 10;
  return digits < 0 ? round(number / unit) * unit : round(number * unit) / unit;
}

inline Vec2 vectorRound(Vec2 p) { return {round(p.x), round(p.y)}; }
inline Vec2 vector(double x, double y) { return vectorRound({x, y}); }

inline double vectorLengthSq(Vec2 p) { return round(p.lengthSquared()); }
inline double vectorLength(Vec2 p) { return round(std::sqrt(vectorLengthSq(p))); }
inline double vectorDistanceSq(Vec2 a, Vec2 b) { return vectorLengthSq(a - b); }
inline double vectorDistance(Vec2 a, Vec2 b) { return vectorLength(a - b); }
inline double vectorDotMult(Vec2 a, Vec2 b) { return round(a.dot(b)); }
inline double vectorCross(Vec2 a, Vec2 b) { return round(a.cross(b)); }

// The zero vector points along +x, so that two units on one spot still have a direction between them.
inline Vec2 vectorNormalize(Vec2 p) {
  const double length = p.length();
  return length > 0 ? p / length : Vec2{1, 0};
}

inline Vec2 vectorMid(Vec2 a, Vec2 b) { return (a + b) / 2; }
// A quarter turn anticlockwise.
inline Vec2 vectorPerpendicular(Vec2 p) { return p.perpendicular(); }
inline Vec2 vectorTruncate(Vec2 p, double max) { return max < vectorLength(p) ? vectorNormalize(p) * max : p; }

}  // namespace tarvo::utils
