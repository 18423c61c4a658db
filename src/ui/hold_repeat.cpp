/*
 * Runs a step callback from a button's touch events and a chain of one-shot delayed tasks. A press
 * resets the shared state and starts the chain, each task steps once and schedules the next after
 * a shorter wait, and a release or a slide off the button cancels the pending one.
 */
#include "ui/hold_repeat.h"

#include <algorithm>
#include <memory>

namespace tarvo {
namespace {

struct Repeat {
  std::function<bool()> step;
  HoldRepeatPace pace;
  double interval = 0;
  bool repeated = false;
  std::optional<Node::TaskId> task;
};

double nextInterval(const Repeat& repeat) {
  const HoldRepeatPace& pace = repeat.pace;
  // Subtracting 0.05 from 0.2 with a least interval of 0.04 gives 0.15, 0.1, 0.05, then 0.04 from
  // there on.
  const double next = pace.speed_up_by > 0 ? repeat.interval - pace.speed_up_by : repeat.interval * pace.speed_up;
  return std::max(next, pace.least_interval);
}

void stop(Button& button, Repeat& repeat) {
  if (const auto task = std::exchange(repeat.task, std::nullopt)) button.cancel(*task);
}

void repeatAfter(Button& button, const std::shared_ptr<Repeat>& repeat, double seconds) {
  // The touch callback owns the state and the task holds it weakly, so a task that outlives that
  // callback does nothing.
  repeat->task = button.after(seconds, [&button, repeat = std::weak_ptr(repeat)] {
    const auto held = repeat.lock();
    if (!held) return;
    // This task has fired, so its id is dropped before stop() could cancel it.
    held->task.reset();
    if (!button.isEnabled() || !button.isHighlighted()) return;
    held->repeated = true;
    if (!held->step()) return;
    held->interval = nextInterval(*held);
    repeatAfter(button, held, held->interval);
  });
}

}  // namespace

void holdToRepeat(Button& button, const Owner& owner, std::function<bool()> step, HoldRepeatPace pace) {
  auto repeat = std::make_shared<Repeat>(Repeat{std::move(step), pace});
  button.onTouch(owner, [&button, repeat](const TouchEvent& event) {
    switch (event.phase) {
      case TouchPhase::BEGAN:
        stop(button, *repeat);
        repeat->interval = repeat->pace.interval;
        repeat->repeated = false;
        if (repeat->pace.step_on_release || repeat->step()) repeatAfter(button, repeat, repeat->pace.first_delay);
        break;
      case TouchPhase::MOVED:
        if (!button.isHighlighted() || (repeat->pace.stop_on_drag && isDrag(event.touch))) stop(button, *repeat);
        break;
      case TouchPhase::ENDED:
      case TouchPhase::CANCELLED:
        stop(button, *repeat);
        // The exchange marks the press as used, so it gives at most one step on release.
        if (repeat->pace.step_on_release && !std::exchange(repeat->repeated, true) && button.isEnabled())
          repeat->step();
        break;
    }
  });
}

}  // namespace tarvo
