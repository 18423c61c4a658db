/*
 * Runs owned timers from a main loop that reports the passing time. The public ways to make a
 * timer adapt the callback and share add(); update() then advances a snapshot, drops timers that
 * ended or lost their owner, and releases deferred objects. Handles hold weak pointers, so they
 * turn inactive once a timer is dropped.
 */
#include "base/scheduler.h"

#include <cmath>

#include "base/runtime.h"

namespace tarvo {

struct Timer::State {
  // Six frames of 1/60 s must count as 0.1 s, whatever their sum's last bit says.
  static constexpr double SLACK = 1e-9;

  bool active() const { return !ended && owner.alive(); }

  void advance(double seconds) {
    progress += seconds;
    since_call += seconds;
    if (progress + SLACK < interval) return;
    // The remainder carries over, but missed calls are not made up: with an interval of 0.1, a
    // step of 0.25 gives one call that is passed 0.25 and leaves 0.05.
    progress = interval > 0 ? std::fmod(progress + SLACK, interval) - SLACK : 0;
    // Set before the call, so a one-shot timer is already inactive while its callback runs.
    ended = !repeats;
    function(std::exchange(since_call, 0));
  }

  OwnerRef owner;
  std::function<void(double)> function;
  double interval = 0;
  bool repeats = false;
  bool ended = false;
  double progress = 0;
  double since_call = 0;
};

void Timer::cancel() {
  if (const auto state = state_.lock()) state->ended = true;
}

bool Timer::active() const {
  const auto state = state_.lock();
  return state && state->active();
}

Timer Scheduler::after(const Owner& owner, double seconds, std::function<void()> function) {
  return add(owner, seconds, false, [function = std::move(function)](double) { function(); });
}

Timer Scheduler::every(const Owner& owner, double seconds, std::function<void()> function) {
  return add(owner, seconds, true, [function = std::move(function)](double) { function(); });
}

Timer Scheduler::everyElapsed(const Owner& owner, double seconds, std::function<void(double)> function) {
  return add(owner, seconds, true, std::move(function));
}

Timer Scheduler::everyFrame(const Owner& owner, std::function<void(double)> function) {
  return add(owner, 0, true, std::move(function));
}

Timer Scheduler::add(const Owner& owner, double seconds, bool repeats, std::function<void(double)> function) {
  timers_.push_back(std::make_shared<Timer::State>(Timer::State{owner, std::move(function), seconds, repeats}));
  return Timer(timers_.back());
}

void Scheduler::update(double seconds) {
  now_ += seconds;
  const double scaled = seconds * time_scale_;
  // Callbacks may add timers, which could invalidate iterators into timers_.
  const auto timers = timers_;
  for (const auto& timer : timers) {
    if (timer->active()) timer->advance(scaled);
  }
  std::erase_if(timers_, [](const auto& timer) { return !timer->active(); });
  endFrame();
}

// Destructors may release further objects, so the list is taken out before it is cleared, and the
// loop repeats until it stays empty.
void Scheduler::endFrame() {
  while (!released_.empty()) std::exchange(released_, {}).clear();
}

Scheduler& scheduler() { return service<Scheduler>(); }

}  // namespace tarvo
