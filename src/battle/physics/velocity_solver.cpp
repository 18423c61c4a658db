#include "battle/physics/velocity_solver.h"

#include <algorithm>
#include <cmath>

namespace tarvo {
namespace {

constexpr double EPSILON = 1e-9;

// The allowed velocity nearest to the wish that lies on the border of `border`: a search along one line.
std::optional<Vec2> nearestOnBorder(Vec2 wish, double max_speed, SpeedLimit border,
                                    std::span<const SpeedLimit> others) {
  const double half_chord_sq = max_speed * max_speed - border.limit * border.limit;
  if (half_chord_sq < 0) return std::nullopt;
  const Vec2 foot = border.towards * border.limit;
  const Vec2 along = border.towards.perpendicular();

  double high = std::sqrt(half_chord_sq);
  double low = -high;
  for (const SpeedLimit& other : others) {
    const double slope = along.dot(other.towards);
    const double room = other.limit - foot.dot(other.towards);
    if (slope > EPSILON) {
      high = std::min(high, room / slope);
    } else if (slope < -EPSILON) {
      low = std::max(low, room / slope);
    } else if (room < -EPSILON) {
      return std::nullopt;
    }
  }
  if (low > high + EPSILON) return std::nullopt;
  return foot + along * std::max(low, std::min(wish.dot(along), high));
}

}  // namespace

// Takes the limits one at a time: when the best velocity so far breaks the next, the new best lies on its border.
std::optional<Vec2> nearestAllowedVelocity(Vec2 wish, double max_speed, std::span<const SpeedLimit> limits) {
  const double wish_sq = wish.lengthSquared();
  Vec2 best = wish_sq > max_speed * max_speed ? wish * (max_speed / std::sqrt(wish_sq)) : wish;
  for (size_t i = 0; i < limits.size(); ++i) {
    if (best.dot(limits[i].towards) <= limits[i].limit + EPSILON) continue;
    const std::optional<Vec2> on_border = nearestOnBorder(wish, max_speed, limits[i], limits.first(i));
    if (!on_border) return std::nullopt;
    best = *on_border;
  }
  return best;
}

}  // namespace tarvo
