#include "battle/physics/velocity_solver.h"

#include <algorithm>
#include <cmath>

namespace tarvo {
namespace {

constexpr double EPSILON = 1e-9;

// The allowed velocity nearest to the wish that lies on the border of `border`: a search along one line.
Vec2 nearestOnBorder(Vec2 wish, double max_speed, SpeedLimit border, std::span<const SpeedLimit> others) {
  const Vec2 foot = border.towards * border.limit;
  const Vec2 along = border.towards.perpendicular();
  double high = std::sqrt(std::max(max_speed * max_speed - border.limit * border.limit, 0.0));
  double low = -high;
  for (const SpeedLimit& other : others) {
    const double slope = along.dot(other.towards);
    const double room = other.limit - foot.dot(other.towards);
    if (slope > EPSILON) high = std::min(high, room / slope);
    if (slope < -EPSILON) low = std::max(low, room / slope);
  }
  if (low > high) return {};  // rounding has closed a gap of no width
  return foot + along * std::clamp(wish.dot(along), low, high);
}

}  // namespace

// Takes the limits one at a time: when the best velocity so far breaks the next, the new best lies on its border.
Vec2 nearestAllowedVelocity(Vec2 wish, double max_speed, std::span<const SpeedLimit> limits) {
  const double wish_sq = wish.lengthSquared();
  Vec2 best = wish_sq > max_speed * max_speed ? wish * (max_speed / std::sqrt(wish_sq)) : wish;
  for (size_t i = 0; i < limits.size(); ++i) {
    if (best.dot(limits[i].towards) > limits[i].limit + EPSILON) {
      best = nearestOnBorder(wish, max_speed, limits[i], limits.first(i));
    }
  }
  return best;
}

}  // namespace tarvo
