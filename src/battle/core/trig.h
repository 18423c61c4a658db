// Trigonometry in degrees, built from + - * / alone. The C library's versions differ in their last bits between
// platforms, which would let the two clients of a match drift apart.
#pragma once

namespace tarvo {

inline constexpr double RADIANS_PER_DEGREE = 3.14159265358979323846 / 180;

// Exact at the multiples of 90 degrees.
double sinDegrees(double degrees);
double cosDegrees(double degrees);
// The angle of (x, y), from -180 to 180. Exact on the axes and diagonals; 0 for the zero vector.
double atan2Degrees(double y, double x);

namespace utils {

// Looked up for the angle rounded to an even whole degree.
double fsin(double degrees);
double fcos(double degrees);
double ftan(double degrees);

}  // namespace utils
}  // namespace tarvo
