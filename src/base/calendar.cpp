/*
 * Turns time stamps into calendar fields and spans into units. The two table functions share one
 * conversion and differ in the C library function they hand it and in the offset added beforehand.
 */
#include "base/calendar.h"

#include <algorithm>
#include <ctime>

#include "base/device_clock.h"
#include "base/numbers.h"
#include "base/strings.h"

namespace tarvo::utils {
namespace {

// Stamps come from servers; beyond this the year would not fit.
constexpr TimeStamp FARTHEST = TimeStamp{1} << 50;

// The stamp is clamped before the offset is added, so the sum cannot overflow. The C fields count
// years from 1900 and months, weekdays and year days from 0, hence the additions.
TimeTable convert(TimeStamp stamp, int offset, decltype(&gmtime_r) to_fields) {
  const std::time_t time = std::clamp(stamp, -FARTHEST, FARTHEST) + offset;
  std::tm fields{};
  to_fields(&time, &fields);
  return {.year = fields.tm_year + 1900,
          .month = fields.tm_mon + 1,
          .day = fields.tm_mday,
          .hour = fields.tm_hour,
          .min = fields.tm_min,
          .sec = fields.tm_sec,
          .wday = fields.tm_wday + 1,
          .yday = fields.tm_yday + 1,
          .isdst = fields.tm_isdst > 0};
}

}  // namespace

TimeStamp getClineTimeStampInt() { return deviceTime(); }

int diffTimeZone() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // mktime reads the UTC fields as local standard time, since gmtime_r leaves tm_isdst at 0. Eight
  // hours east, noon UTC is read as 04:00 UTC, and the difference is 28800.
  return static_cast<int>(now - std::mktime(&utc));
}

int secondsToMidnight(TimeStamp stamp, int offset) {
  // The floored remainder stays within 0 to 86399 even for a negative sum, so the result is 1 to
  // 86400.
  return SECONDS_PER_DAY - static_cast<int>(floorMod(stamp + offset, TimeStamp{SECONDS_PER_DAY}));
}

TimeTable StampToTimeTable(TimeStamp stamp) { return convert(stamp, 0, localtime_r); }

TimeTable StampToTimeTableForTimeZone(TimeStamp stamp, std::optional<int> offset) {
  return offset ? convert(stamp, *offset, gmtime_r) : StampToTimeTable(stamp);
}

TimeUnits sec2Time(double seconds) {
  // The fraction is dropped first: 90061.9 becomes 90061, which is 1 day, 1 hour, 1 minute and 1
  // second.
  const int whole = std::max(floorToInt(seconds), 0);
  return {whole / SECONDS_PER_DAY, whole % SECONDS_PER_DAY / SECONDS_PER_HOUR,
          whole % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, whole % SECONDS_PER_MINUTE};
}

std::vector<int> strToDays(std::string_view text) {
  std::vector<int> days;
  for (const std::string& item : split(text, '_')) {
    if (const auto day = parseNumber<int>(item)) days.push_back(*day);
  }
  return days;
}

}  // namespace tarvo::utils
