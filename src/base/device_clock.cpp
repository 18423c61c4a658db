/*
 * Serves the date and the per-frame work budget from either the real clocks or the scheduler, as
 * chosen by one optional start time kept per runtime.
 */
#include "base/device_clock.h"

#include <cmath>
#include <ctime>
#include <optional>

#include "base/runtime.h"
#include "base/scheduler.h"

namespace tarvo {
namespace {

struct DeviceClock {
  std::optional<std::int64_t> virtual_start;
};

}  // namespace

void useVirtualDeviceClock(std::int64_t start) { service<DeviceClock>().virtual_start = start; }

bool onVirtualDeviceClock() { return service<DeviceClock>().virtual_start.has_value(); }

std::int64_t deviceTime() {
  const std::optional<std::int64_t> start = service<DeviceClock>().virtual_start;
  if (!start) return std::time(nullptr);
  // Flooring keeps whole seconds: a start of 1000 with the scheduler at 2.9 gives 1002.
  return *start + static_cast<std::int64_t>(std::floor(scheduler().now()));
}

WorkSlice::WorkSlice(std::chrono::milliseconds slice)
    : deadline_(std::chrono::steady_clock::now() + slice), virtual_(onVirtualDeviceClock()) {}

bool WorkSlice::spent() {
  // With 8 pieces the first seven calls return false and the eighth returns true.
  if (virtual_) return --pieces_left_ <= 0;
  return std::chrono::steady_clock::now() >= deadline_;
}

}  // namespace tarvo
