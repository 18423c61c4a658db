// Time stamps (seconds since 1970 UTC) as dates, and spans of seconds as their units.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvo {

using TimeStamp = std::int64_t;

inline constexpr int SECONDS_PER_MINUTE = 60;
inline constexpr int SECONDS_PER_HOUR = 3600;
inline constexpr int SECONDS_PER_DAY = 86400;

struct TimeTable {
  bool operator==(const TimeTable&) const = default;

  int year = 0;
  int month = 0;  // from 1
  int day = 0;    // from 1
  int hour = 0;
  int min = 0;
  int sec = 0;
  int wday = 0;  // 1 is Sunday
  int yday = 0;  // from 1
  bool isdst = false;
};

struct TimeUnits {
  int days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

namespace utils {

// The device's clock, which the player can set: game time comes from MsgServerProxy.
TimeStamp getClineTimeStampInt();
// The device's standard offset, in seconds east of UTC.
int diffTimeZone();
// Seconds from the stamp to the next midnight at that many seconds east of UTC: a whole day at midnight itself.
int secondsToMidnight(TimeStamp stamp, int offset);

// In the device's zone.
TimeTable StampToTimeTable(TimeStamp stamp);
// At that many seconds east of UTC; without an offset, in the device's zone.
TimeTable StampToTimeTableForTimeZone(TimeStamp stamp, std::optional<int> offset);

// A negative span counts as none.
TimeUnits sec2Time(double seconds);

// "1_3_5" gives 1, 3 and 5.
std::vector<int> strToDays(std::string_view text);

}  // namespace utils
}  // namespace tarvo
