#include "battle/core/angles.h"

#include <array>
#include <cmath>

namespace tarvo::utils {
namespace {

// `Direction` counts clockwise from UP. Battle angles run clockwise on the screen too; screen angles run against it.
Direction turnedClockwise(Direction from, int eighths) { return static_cast<Direction>((from + eighths) & 7); }

// Which of the eight 45-degree bands an angle lies in; a band includes its lower edge.
int bandOf(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  // An angle within a turn either way is its own remainder, which spares the library's call for most.
  const double rest = std::abs(degrees) < 360 ? degrees : std::fmod(degrees, 360);
  return static_cast<int>(std::floor(rest / 45 + 0.5)) & 7;
}

}  // namespace

double directionToDegree(Direction direction) { return 45.0 * (((direction - DOWN_RIGHT) & 7) + 1); }

Direction degreeToDirection(double battle_degrees) { return turnedClockwise(DOWN_RIGHT, bandOf(battle_degrees)); }

double screenDirectionToDegree(Direction direction) { return 45.0 * (((UP_RIGHT - direction) & 7) + 1); }

Direction screenDegreeToDirection(double screen_degrees) { return turnedClockwise(RIGHT, -bandOf(screen_degrees)); }

Direction getMirrorDirection(Direction direction) { return turnedClockwise(DOWN_RIGHT, DOWN_RIGHT - direction); }

std::optional<Vec2> tileDirection2screenDirection(int x, int y) {
  constexpr Vec2 BY_ROW_AND_COLUMN[3][3]{
      {{0, 1}, {0.9, 0.45}, {1, 0}},
      {{-0.9, 0.45}, {0, 0}, {0.9, -0.45}},
      {{-1, 0}, {-0.9, -0.45}, {0, -1}},
  };
  if (x < -1 || x > 1 || y < -1 || y > 1) return std::nullopt;
  return BY_ROW_AND_COLUMN[y + 1][x + 1];
}

}  // namespace tarvo::utils
