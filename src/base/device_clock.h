// The device's own clocks: its date, which the player can set, and the time that work on the main loop takes. A run on
// a virtual clock (the driver, tests) keeps both off the real ones, so that the same inputs make the same run.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarvo {

// From now on, in this runtime, the device's date is `start` plus the scheduler's seconds, and work takes no time but
// what WorkSlice counts.
void useVirtualDeviceClock(std::int64_t start);
bool onVirtualDeviceClock();

// Seconds since 1970 UTC.
std::int64_t deviceTime();

// Whether a frame's share of some work is used up: after `slice` of real time, or on a virtual clock after a fixed
// number of pieces, as a middling device would do them.
class WorkSlice {
 public:
  static constexpr int VIRTUAL_PIECES = 8;

  explicit WorkSlice(std::chrono::milliseconds slice);
  // Counts a piece done.
  bool spent();

 private:
  std::chrono::steady_clock::time_point deadline_;
  int pieces_left_ = VIRTUAL_PIECES;
  bool virtual_;
};

}  // namespace tarvo
