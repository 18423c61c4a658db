/*
 * Turns spans of seconds into display text. CountdownText keeps the remaining time and a format,
 * and fills in the format's placeholders on each call; secondTotime and secondTotime1 use one for
 * a single call. The texts with unit words split the span with sec2Time and take the words from
 * the client's texts. Fractions are rounded down in CountdownText but up in battleClock.
 */
#include "config/time_text.h"

#include <fmt/format.h>

#include <array>
#include <vector>

#include "base/calendar.h"
#include "base/numbers.h"
#include "config/client_localize.h"

namespace tarvo {
namespace {

// Every "%<digits><letter>" of the format, in order.
std::vector<std::string> placeholdersOf(std::string_view format, char letter) {
  std::vector<std::string> found;
  for (auto start = format.find('%'); start != std::string_view::npos; start = format.find('%', start + 1)) {
    // Finds the end of the width digits, so that "%02m" is taken whole when the letter is m. A
    // percent sign with another letter, or with nothing after its digits, is passed over.
    const auto end = format.find_first_not_of("0123456789", start + 1);
    if (end != std::string_view::npos && format[end] == letter)
      found.emplace_back(format.substr(start, end + 1 - start));
  }
  return found;
}

}  // namespace

std::string CountdownText::operator()(double elapsed_seconds) {
  constexpr std::array<std::pair<char, int>, 4> UNITS{
      {{'d', SECONDS_PER_DAY}, {'h', SECONDS_PER_HOUR}, {'m', SECONDS_PER_MINUTE}, {'s', 1}}};
  // The stored time may run below zero, and remaining() shows that; only the text stops at 0.
  remaining_ -= elapsed_seconds;
  int rest = std::max(floorToInt(remaining_), 0);
  std::vector<Token> tokens;
  // Goes from the largest unit down, taking off what each one shows. With "%02h:%02m:%02s", 90061
  // seconds skip the days, give 25 hours and leave 61, which makes 25:01:01.
  for (const auto& [letter, size] : UNITS) {
    const auto placeholders = placeholdersOf(format_, letter);
    if (placeholders.empty()) continue;
    // The first placeholder of a unit sets the width of them all.
    std::string conversion = placeholders.front();
    // The unit letter becomes a printf conversion: "%02h" turns into "%02d".
    conversion.back() = 'd';
    for (const std::string& placeholder : placeholders)
      tokens.push_back({placeholder, formatText(conversion, rest / size)});
    rest %= size;
  }
  return fillTokens(format_, tokens);
}

namespace utils {

std::string secondTotime(double seconds) { return CountdownText(seconds)(); }

std::string secondTotime1(double seconds) { return CountdownText(seconds, "%02h:%02m")(); }

std::string battleClock(double seconds) {
  // Rounded up, so 246.2 seconds show as 4:07 and the clock reads 0:00 only once no time is left.
  const int whole = std::max(0, static_cast<int>(std::ceil(seconds)));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::string secondTotime2(double seconds) {
  const TimeUnits units = sec2Time(seconds);
  return fmt::format("{:02}{}{:02}{}", units.minutes, tr("BUILDING_TIME_MINUTE"), units.seconds,
                     tr("BUILDING_TIME_SECOND"));
}

std::string secondToChTime(double seconds, int most_units) {
  const TimeUnits units = sec2Time(seconds);
  const std::array<std::pair<int, const char*>, 3> larger{{{units.days, "BUILDING_TIME_DAY"},
                                                           {units.hours, "BUILDING_TIME_HOUR"},
                                                           {units.minutes, "BUILDING_TIME_MINUTE"}}};
  std::string text;
  for (const auto& [count, key] : larger) {
    // Leading zero units are dropped, but a zero after a larger unit is kept. 86405 seconds with
    // most_units 2 give "1d0h" and return before the minutes.
    if (count == 0 && text.empty()) continue;
    text += std::to_string(count) + tr(key);
    if (--most_units <= 0) return text;
  }
  // Zero seconds are left off after larger units, so 3600 gives "1h0m", but a span of 0 still
  // reads "0s".
  if (units.seconds != 0 || text.empty()) text += std::to_string(units.seconds) + tr("BUILDING_TIME_SECOND");
  return text;
}

std::string sec2String(double seconds) {
  const TimeUnits units = sec2Time(seconds);
  if (units.days > 0) return tr("ARENA_DAY_AGO", units.days);
  if (units.hours > 0) return tr("ARENA_HOUR_AGO", units.hours);
  // Less than a minute has no count of its own and reads as just now.
  return units.minutes > 0 ? tr("ARENA_MINUTE_AGO", units.minutes) : tr("ARENA_JUST_NOW");
}

std::string strToDayDesc(std::string_view days) {
  std::string text;
  // The names are joined with commas in the order that strToDays gives the days.
  for (const int day : strToDays(days)) {
    if (!text.empty()) text += ",";
    text += day == 0 ? tr("EVERYDAY") : trNumbered("WEEK_DAY_", day);
  }
  return text;
}

}  // namespace utils
}  // namespace tarvo
