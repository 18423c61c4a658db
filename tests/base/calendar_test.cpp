/*
 * Checks secondsToMidnight on both sides of UTC and around midnight itself.
 */
#include "base/calendar.h"

#include <gmock/gmock.h>

namespace tarvo {
namespace {

constexpr TimeStamp NOON_UTC = 1767268800;  // 1 January 2026, 12:00 UTC

TEST(Calendar, TheSecondsToMidnightAreCountedInTheZoneGiven) {
  struct Case {
    TimeStamp stamp;
    int offset;
    int left;
  };
  // Noon is 20:00 at +8 hours, which leaves 4, and 07:00 at -5, which leaves 17. Midnight itself
  // gives a whole day and not 0. The stamp -1, a second before 1970, must not be spoilt by a
  // negative remainder.
  for (const Case& c :
       {Case{NOON_UTC, 0, 12 * SECONDS_PER_HOUR}, Case{NOON_UTC, 8 * SECONDS_PER_HOUR, 4 * SECONDS_PER_HOUR},
        Case{NOON_UTC, -5 * SECONDS_PER_HOUR, 17 * SECONDS_PER_HOUR},
        Case{NOON_UTC + 12 * SECONDS_PER_HOUR, 0, SECONDS_PER_DAY}, Case{NOON_UTC + 12 * SECONDS_PER_HOUR - 1, 0, 1},
        Case{-1, 0, 1}}) {
    EXPECT_EQ(utils::secondsToMidnight(c.stamp, c.offset), c.left) << c.stamp << " at " << c.offset;
  }
}

}  // namespace
}  // namespace tarvo
