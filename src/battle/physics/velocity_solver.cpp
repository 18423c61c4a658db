#include "battle/physics/velocity_solver.h"

#include <algorithm>
#include <cmath>

namespace tarvo {
namespace {

constexpr double EPSILON = SpeedLimits::SLACK;

// The start of a solve: the wish itself, cut down to the top speed.
Vec2 withinTopSpeed(Vec2 wish, double max_speed) {
  const double wish_sq = wish.lengthSquared();
  return wish_sq > max_speed * max_speed ? wish * (max_speed / std::sqrt(wish_sq)) : wish;
}

// The stretch of the border of `border` that the top speed and the limits `before` it leave open.
template <typename Stretch, typename Limits>
void openStretch(double max_speed, SpeedLimit border, const Limits& before, size_t count, Stretch& open) {
  open.foot = border.towards * border.limit;
  open.along = border.towards.perpendicular();
  open.high = std::sqrt(std::max(max_speed * max_speed - border.limit * border.limit, 0.0));
  open.low = -open.high;
  // Which end a limit cuts follows no pattern, so both ends are chosen without branches: a cut that does not apply is
  // worked out and dropped.
  for (size_t i = 0; i < count; ++i) {
    const SpeedLimit& other = before(i);
    const double slope = open.along.dot(other.towards);
    const double cut = (other.limit - open.foot.dot(other.towards)) / slope;
    const double high = std::min(open.high, cut);
    const double low = std::max(open.low, cut);
    open.high = slope > EPSILON ? high : open.high;
    open.low = slope < -EPSILON ? low : open.low;
  }
}

// The allowed velocity nearest to the wish that lies on an open stretch: a search along one line.
template <typename Stretch>
Vec2 nearestOnStretch(Vec2 wish, const Stretch& open) {
  if (open.low > open.high) return {};
  return open.foot + open.along * std::clamp(wish.dot(open.along), open.low, open.high);
}

struct Stretch {
  Vec2 foot;
  Vec2 along;
  double low = 0;
  double high = 0;
};

}  // namespace

// Takes the limits one at a time: when the best velocity so far breaks the next, the new best lies on its border.
Vec2 nearestAllowedVelocity(Vec2 wish, double max_speed, std::span<const SpeedLimit> limits) {
  Vec2 best = withinTopSpeed(wish, max_speed);
  for (size_t i = 0; i < limits.size(); ++i) {
    if (best.dot(limits[i].towards) > limits[i].limit + EPSILON) {
      Stretch open;
      openStretch(
          max_speed, limits[i], [&](size_t j) -> const SpeedLimit& { return limits[j]; }, i, open);
      best = nearestOnStretch(wish, open);
    }
  }
  return best;
}

const SpeedLimits::Stretch& SpeedLimits::workOut(size_t place) const {
  Entry& entry = limits_[place];
  openStretch(
      max_speed_, entry.limit, [&](size_t j) -> const SpeedLimit& { return limits_[j].limit; }, place, entry.open);
  entry.known = true;
  return entry.open;
}

// The same walk as `nearestAllowedVelocity`'s.
Vec2 SpeedLimits::nearest(Vec2 wish, size_t count) const {
  Vec2 best = withinTopSpeed(wish, max_speed_);
  for (size_t i = 0; i < count; ++i) {
    const Entry& entry = limits_[i];
    if (best.dot(entry.limit.towards) > entry.broken_above) {
      best = nearestOnStretch(wish, entry.known ? entry.open : workOut(i));
    }
  }
  return best;
}

}  // namespace tarvo
