// Finds the velocity nearest to a wish among those that a top speed and a set of half planes allow.
#pragma once

#include <span>

#include "base/geometry.h"

namespace tarvo {

// Allows the velocities whose component along the unit vector `towards` is at most `limit`.
// The limit is never negative, so standing still is always allowed.
struct SpeedLimit {
  Vec2 towards;
  double limit = 0;
};

Vec2 nearestAllowedVelocity(Vec2 wish, double max_speed, std::span<const SpeedLimit> limits);

}  // namespace tarvo
