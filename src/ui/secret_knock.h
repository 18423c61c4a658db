#pragma once

#include <cmath>
#include <optional>
#include <utility>

#include "base/scheduler.h"

namespace tarvo {

// The hidden way to the developer's screen: six taps on the left and six on the right, without a pause.
class SecretKnock {
 public:
  void tapLeft() {
    if (keepsPace()) ++left_;
  }

  // True when this tap completes the knock.
  bool tapRight() {
    if (!keepsPace() || ++right_ < TAPS || left_ < TAPS) return false;
    left_ = right_ = 0;
    return true;
  }

 private:
  static constexpr int TAPS = 6;
  static constexpr double LONGEST_PAUSE = 3;

  // A tap after a pause, like the very first, only starts the timing.
  bool keepsPace() {
    const double second = std::floor(scheduler().now());
    const auto previous = std::exchange(last_second_, second);
    if (previous && second - *previous <= LONGEST_PAUSE) return true;
    left_ = right_ = 0;
    return false;
  }

  int left_ = 0;
  int right_ = 0;
  std::optional<double> last_second_;
};

}  // namespace tarvo
