#include "base/device_clock.h"

#include <gmock/gmock.h>

#include "base/calendar.h"
#include "base/scheduler.h"

namespace tarvo {
namespace {

constexpr std::int64_t START = 1767240000;

TEST(DeviceClock, OnAVirtualClockTheDateAndTheWorkFollowTheFramesAlone) {
  ASSERT_FALSE(onVirtualDeviceClock());
  useVirtualDeviceClock(START);
  scheduler().update(2.75);
  EXPECT_EQ(utils::getClineTimeStampInt(), START + 2);
  scheduler().skipTime(3600);
  EXPECT_EQ(deviceTime(), START + 3602);

  // A slice of no real time at all still does its pieces, and no more, however long they take.
  WorkSlice slice(std::chrono::milliseconds(0));
  int pieces = 1;
  while (!slice.spent()) ++pieces;
  EXPECT_EQ(pieces, WorkSlice::VIRTUAL_PIECES);
}

TEST(DeviceClock, ARealOneReadsTheSystem) {
  const std::int64_t before = std::time(nullptr);
  scheduler().update(100);
  EXPECT_GE(deviceTime(), before);
  EXPECT_LE(deviceTime(), std::time(nullptr));
  EXPECT_TRUE(WorkSlice(std::chrono::milliseconds(0)).spent());
}

}  // namespace
}  // namespace tarvo
