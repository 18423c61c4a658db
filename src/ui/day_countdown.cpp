/*
 * Shows a remaining time on labels and counts it down from the owner's update callback. Both entry
 * points write the first text at once, then keep the seconds left in a shared value that each
 * frame lowers, and unschedule themselves at zero. The labels and the owner are captured by
 * reference, so they must outlive the schedule.
 */
#include "ui/day_countdown.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "base/calendar.h"
#include "config/client_localize.h"

namespace tarvo::utils {
namespace {

void show(Text& days, Text& time, double seconds) {
  // Fractions are dropped and negatives become zero, so 59.9 shows as 59 seconds.
  const TimeUnits units = utils::sec2Time(std::max(0.0, std::floor(seconds)));
  days.setText(fmt::format("{:02}", units.days));
  time.setText(fmt::format("{:02}:{:02}:{:02}", units.hours, units.minutes, units.seconds));
}

void showLeft(Text& text, double seconds) {
  const TimeUnits units = utils::sec2Time(std::max(0.0, std::floor(seconds)));
  text.setText(tr("ACTIVITY_CE_REMIAN_TIME_TEXT", units.days, units.hours, units.minutes, units.seconds));
}

}  // namespace

void showTimeLeftCountdown(Node& owner, Text& text, double seconds) {
  showLeft(text, seconds);
  if (seconds <= 0) return;
  auto left = std::make_shared<double>(seconds);
  owner.scheduleUpdate([&owner, &text, left](double dt) {
    *left = std::max(0.0, *left - dt);
    showLeft(text, *left);
    if (*left <= 0) owner.unscheduleUpdate();
  });
}

void showDayCountdown(Node& owner, Text& days, Text& time, double seconds, std::function<void()> on_change) {
  show(days, time, seconds);
  if (on_change) on_change();
  // Stops a countdown that an earlier call left on this owner, which would otherwise overwrite the
  // zeros.
  if (seconds <= 0) return owner.unscheduleUpdate();
  auto left = std::make_shared<double>(seconds);
  owner.scheduleUpdate([&owner, &days, &time, left, on_change = std::move(on_change)](double dt) {
    const double before = std::floor(*left);
    *left = std::max(0.0, *left - dt);
    // From 5.2 a frame of 0.3 leaves 4.9: the floor falls from 5 to 4, and the labels are written.
    if (std::floor(*left) != before) {
      show(days, time, *left);
      if (on_change) on_change();
    }
    if (*left <= 0) owner.unscheduleUpdate();
  });
}

}  // namespace tarvo::utils
