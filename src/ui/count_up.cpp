/*
 * Moves a set of numbers step by step and writes them to their labels until all have arrived.
 * add() prepares each number, start() begins a repeating task, and that task runs advance(), which
 * calls move() and show() for each number in the order added. Both the last arrival and skip() end
 * in finish(), which stops the task and calls the callback.
 */
#include "ui/count_up.h"

#include <algorithm>

namespace tarvo {

// The skipping listener is off whenever it would not take the touch, so that what lies behind is seen to get it.
void CountUpLayer::initialize() {
  skipper_ = &addTouchListener(*this, {.ended = [this](const Touch&) { skip(); }, .enabled = false});
}

void CountUpLayer::setSkipOnTap(bool skips) {
  skips_on_tap_ = skips;
  // Applies the new choice to the listener at once, even in the middle of a count.
  setCounting(counting_);
}

void CountUpLayer::setCounting(bool counting) {
  counting_ = counting;
  if (skipper_) skipper_->enabled = counting_ && skips_on_tap_;
}

CountUpLayer& CountUpLayer::add(Text& label, Number number) {
  // At least one step, because move() divides by it.
  number.steps = std::max(number.steps, 1);
  number.delay_steps = std::max(number.delay_steps, 0);
  Counting& each = numbers_.emplace_back(Counting{label, &label, std::move(number)});
  each.value = each.number.from;
  // A stepped number that is already at its end needs no UI step, which lets start() finish at
  // once.
  each.arrived = each.number.step && each.number.from == each.number.to && each.number.delay_steps == 0;
  label.setText(each.number.format(each.value));
  return *this;
}

void CountUpLayer::start(Callback<> on_end) {
  on_end_ = std::move(on_end);
  if (parent() && skips_on_tap_) setSize(parent()->size());
  setCounting(true);
  // A second start() replaces the running task; otherwise two tasks would advance the numbers at
  // double speed.
  cancel(task_);
  task_ = everyStep([this] { advance(); });
  // Also true with no numbers at all, so `on_end` then runs before start() returns. Counting must
  // already be on here, or finish() would do nothing.
  if (std::ranges::all_of(numbers_, &Counting::arrived)) finish();
}

CountUpLayer::Number CountUpLayer::rolled(const NumberRoll& roll, bool after_previous) {
  return {.from = roll.from,
          .to = roll.to,
          .format = roll.format,
          .on_step = roll.on_step,
          .step = utils::rollStep(roll),
          .after_previous = after_previous};
}

// A number that waits for the one before it moves from the step after that one's arrival.
void CountUpLayer::advance() {
  bool previous_arrived = true;
  for (Counting& each : numbers_) {
    const bool waits = each.number.after_previous && !previous_arrived;
    // Taken before this number moves, so an arrival in this step frees the next number only in the
    // following one.
    previous_arrived = each.arrived;
    if (each.arrived || waits) continue;
    move(each);
    if (each.step > each.number.delay_steps) show(each);
  }
  if (std::ranges::all_of(numbers_, &Counting::arrived)) finish();
}

void CountUpLayer::move(Counting& each) {
  const Number& number = each.number;
  // With from 0, to 100, 30 steps and a delay of 20, step 20 gives 0 and nothing moves, step 35
  // gives 15 and the value 50, and step 50 arrives.
  const int moved = ++each.step - number.delay_steps;
  if (moved <= 0) return;
  if (number.step) {
    // Stops at the end instead of passing it: steps of 40 towards 100 give 40, 80, 100. A negative
    // step counts down to `to` in the same way.
    each.value = *number.step > 0 ? std::min(each.value + *number.step, number.to)
                                  : std::max(each.value + *number.step, number.to);
    each.arrived = each.value == number.to;
    return;
  }
  each.arrived = moved >= number.steps;
  const double fraction = std::min(1.0, static_cast<double>(moved) / number.steps);
  // The last value is `to` itself, so rounding cannot leave the label slightly off.
  each.value = each.arrived ? number.to : number.from + (number.to - number.from) * fraction;
}

void CountUpLayer::show(Counting& each) {
  // A label that has gone is skipped along with its on_step, but its number still counts, so the
  // others and the callback are not held up.
  if (!each.alive.alive()) return;
  each.label->setText(each.number.format(each.value));
  if (each.number.on_step) each.number.on_step(each.value);
}

bool CountUpLayer::skip() {
  if (!counting_) return false;
  for (Counting& each : numbers_) {
    // Numbers already there are not shown again, so their on_step does not run twice for the end
    // value.
    if (each.arrived) continue;
    each.arrived = true;
    each.value = each.number.to;
    show(each);
  }
  finish();
  return true;
}

void CountUpLayer::finish() {
  if (!counting_) return;
  // Counting is off before the callback runs, so the callback cannot be reached twice for one
  // count and may itself call start() again.
  setCounting(false);
  cancel(task_);
  on_end_();
}

}  // namespace tarvo
