#include "ui/count_up.h"

#include <algorithm>

namespace tarvo {

void CountUpLayer::initialize() {
  addTouchListener(*this, {.began = [this](const Touch&) { return counting_ && skips_on_tap_; },
                           .ended = [this](const Touch&) { skip(); }});
}

CountUpLayer& CountUpLayer::add(Text& label, Number number) {
  number.steps = std::max(number.steps, 1);
  number.delay_steps = std::max(number.delay_steps, 0);
  Counting& each = numbers_.emplace_back(Counting{label, &label, std::move(number)});
  each.value = each.number.from;
  label.setText(each.number.format(each.value));
  return *this;
}

void CountUpLayer::start(Callback<> on_end) {
  on_end_ = std::move(on_end);
  if (parent()) setSize(parent()->size());
  counting_ = true;
  cancel(task_);
  task_ = everyStep([this] { advance(); });
  if (std::ranges::all_of(numbers_, &Counting::arrived)) finish();
}

void CountUpLayer::advance() {
  for (Counting& each : numbers_) {
    if (each.arrived()) continue;
    ++each.step;
    const int moved = each.step - each.number.delay_steps;
    if (moved <= 0) continue;
    const double fraction = std::min(1.0, static_cast<double>(moved) / each.number.steps);
    each.value = each.number.from + (each.number.to - each.number.from) * fraction;
    if (each.arrived()) each.value = each.number.to;
    show(each);
  }
  if (std::ranges::all_of(numbers_, &Counting::arrived)) finish();
}

void CountUpLayer::show(Counting& each) {
  if (!each.alive.alive()) return;
  each.label->setText(each.number.format(each.value));
  if (each.number.on_step) each.number.on_step(each.value);
}

bool CountUpLayer::skip() {
  if (!counting_) return false;
  for (Counting& each : numbers_) {
    if (each.arrived()) continue;
    each.step = each.number.steps + each.number.delay_steps;
    each.value = each.number.to;
    show(each);
  }
  finish();
  return true;
}

void CountUpLayer::finish() {
  if (!counting_) return;
  counting_ = false;
  cancel(task_);
  on_end_();
}

}  // namespace tarvo
