// The time left of an event as two labels, the whole days ("03") and the rest ("04:05:06"), counted down frame by
// frame on the owner's clock. At 0 it holds "00" and "00:00:00" and stops.
//
//   utils::showDayCountdown(*this, *days_, *time_, info ? info->timeRemain() : 0);
#pragma once

#include <functional>

#include "engine/widgets/text.h"

namespace tarvo::utils {

// The owner's update callback runs it, replacing any other; `on_change` runs after each new text.
void showDayCountdown(Node& owner, Text& days, Text& time, double seconds, std::function<void()> on_change = {});

// The same count in one label, as the events' "time left" line reads it (days, hours, minutes and seconds).
void showTimeLeftCountdown(Node& owner, Text& text, double seconds);

}  // namespace tarvo::utils
