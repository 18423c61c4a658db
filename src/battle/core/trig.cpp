#include "battle/core/trig.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace tarvo {
namespace {

// Taylor series in Horner form, good to the last bit or two up to 45 degrees.
constexpr double smallSin(double degrees) {
  const double x = degrees * RADIANS_PER_DEGREE;
  double sum = 1;
  for (int n = 17; n >= 3; n -= 2) sum = 1 - sum * x * x / (n * (n - 1));
  return sum * x;
}

constexpr double smallCos(double degrees) {
  const double x = degrees * RADIANS_PER_DEGREE;
  double sum = 1;
  for (int n = 18; n >= 2; n -= 2) sum = 1 - sum * x * x / (n * (n - 1));
  return sum;
}

// For an angle from 0 to 360.
constexpr double sinWithinTurn(double degrees) {
  if (degrees > 180) return -sinWithinTurn(degrees - 180);
  if (degrees > 90) degrees = 180 - degrees;
  return degrees > 45 ? smallCos(90 - degrees) : smallSin(degrees);
}

double withinTurn(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  // Within a turn either way, an angle is its own remainder: most are, and they skip the library's division loop.
  const double rest = std::abs(degrees) < 360 ? degrees : std::fmod(degrees, 360);  // always exact
  return rest < 0 ? rest + 360 : rest;
}

constexpr auto SINE_OF_EVEN_DEGREES = [] {
  std::array<double, 180> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = sinWithinTurn(2.0 * static_cast<double>(i));
  return table;
}();

// The arc tangent of a ratio from 0 to 1: the nearest multiple of 15 degrees plus a short series for the rest.
double atanWithinOctant(double ratio) {
  constexpr std::array TANGENTS{0.0, 0.2679491924311227, 0.5773502691896257, 1.0};
  constexpr std::array SERIES{1.0 / 17, 1.0 / 15, 1.0 / 13, 1.0 / 11, 1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 3, 1.0};
  const std::size_t step = ratio < 0.13 ? 0 : ratio < 0.41 ? 1 : ratio < 0.77 ? 2 : 3;
  const double x = (ratio - TANGENTS[step]) / (1 + ratio * TANGENTS[step]);
  double sum = 0;
  for (const double coefficient : SERIES) sum = coefficient - sum * (x * x);
  return 15.0 * static_cast<double>(step) + sum * x / RADIANS_PER_DEGREE;
}

double evenDegree(double degrees) { return std::floor(degrees / 2 + 0.5) * 2; }

}  // namespace

double sinDegrees(double degrees) { return sinWithinTurn(withinTurn(degrees)); }

double cosDegrees(double degrees) { return sinDegrees(withinTurn(degrees) + 90); }

double atan2Degrees(double y, double x) {
  const double run = std::abs(x);
  const double rise = std::abs(y);
  if (!(run + rise > 0)) return 0;
  double degrees = rise > run ? 90 - atanWithinOctant(run / rise) : atanWithinOctant(rise / run);
  if (x < 0) degrees = 180 - degrees;
  return y < 0 ? -degrees : degrees;
}

namespace utils {

double fsin(double degrees) {
  return SINE_OF_EVEN_DEGREES[static_cast<std::size_t>(withinTurn(evenDegree(degrees)) / 2)];
}

double fcos(double degrees) { return fsin(evenDegree(degrees) + 90); }

double ftan(double degrees) { return fsin(degrees) / fcos(degrees); }

}  // namespace utils
}  // namespace tarvo
