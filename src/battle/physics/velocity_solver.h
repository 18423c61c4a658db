// Finds the velocity nearest to a wish among those that a top speed and a set of half planes allow.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace tarvo {

// Allows the velocities whose component along the unit vector `towards` is at most `limit`.
// The limit is never negative, so standing still is always allowed.
struct SpeedLimit {
  Vec2 towards;
  double limit = 0;
};

Vec2 nearestAllowedVelocity(Vec2 wish, double max_speed, std::span<const SpeedLimit> limits);

// One agent's limits, solved for several wishes. Which stretch of a limit's border the limits before it leave open
// does not depend on the wish, so it is worked out once, by the first solve that lands on that border; every solve
// gives what `nearestAllowedVelocity` gives for the same limits, to the bit. Keep it between agents and it stops
// allocating.
class SpeedLimits {
 public:
  // A velocity breaks a limit when it goes beyond it by more than this.
  static constexpr double SLACK = 1e-9;

  // Forgets the limits and takes the top speed that the next solves share.
  void reset(double max_speed) {
    max_speed_ = max_speed;
    binding_ = max_speed * (1 + BEYOND_TOP_SPEED);
    count_ = 0;
  }
  // Whether a limit can change a solve. Every velocity that a solve gives, and every point of the open stretch of a
  // border that it lands on, lies within the top speed (give or take rounding): a limit beyond it is never broken, and
  // it cuts no stretch. The margin is far wider than rounding.
  bool canBind(double limit) const { return limit <= binding_; }
  // Writes over an entry that an earlier agent left, so that adding is a few stores. A limit that cannot bind is left
  // out: it is written all the same, past the last, without a branch, since whether a neighbour's limit binds follows
  // no pattern.
  void add(SpeedLimit limit) {
    if (count_ == room_) reserve(count_ + 1);
    Entry& entry = limits_[count_];
    entry.limit = limit;
    entry.broken_above = limit.limit + SLACK;
    entry.known = false;
    count_ += static_cast<size_t>(canBind(limit.limit));
  }
  void reserve(size_t count) {
    limits_.resize(std::max(limits_.size(), count));
    room_ = limits_.size();
  }
  size_t size() const { return count_; }

  // The allowed velocity nearest to the wish under the first `count` limits.
  Vec2 nearest(Vec2 wish, size_t count) const;
  Vec2 nearest(Vec2 wish) const { return nearest(wish, count_); }

 private:
  // The stretch of a limit's border that the top speed and the limits before it leave open: the points
  // foot + along * t for t from low to high; none when rounding has closed a gap of no width, and low is above high.
  struct Stretch {
    Vec2 foot;
    Vec2 along;
    double low = 0;
    double high = 0;
  };
  struct Entry {
    SpeedLimit limit;
    double broken_above = 0;
    bool known = false;  // whether `open` has been worked out
    Stretch open;
  };

  static constexpr double BEYOND_TOP_SPEED = 1e-6;  // the share of the top speed beyond which a limit cannot bind

  const Stretch& workOut(size_t place) const;

  double max_speed_ = 0;
  double binding_ = 0;
  mutable std::vector<Entry> limits_;  // the first `count_` are this agent's
  size_t count_ = 0;
  size_t room_ = 0;  // the size of `limits_`, kept apart so that adding does not work it out
};

}  // namespace tarvo
