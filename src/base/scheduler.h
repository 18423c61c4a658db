#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/lifetime.h"

namespace tarvo {

// A handle for stopping a timer early. It may be ignored: the timer ends with its owner anyway.
class Timer {
 public:
  Timer() = default;

  void cancel();
  bool active() const;

 private:
  friend class Scheduler;
  struct State;
  explicit Timer(std::weak_ptr<State> state) : state_(std::move(state)) {}

  std::weak_ptr<State> state_;
};

// Timers on the main loop. It has no clock of its own, so time can be virtual: the loop says how much has passed.
// Timers run in the order they were made, at most once a frame; one made during a frame starts with the next.
class Scheduler {
 public:
  Timer after(const Owner& owner, double seconds, std::function<void()> function);
  Timer every(const Owner& owner, double seconds, std::function<void()> function);
  // These pass the seconds since the previous call.
  Timer everyElapsed(const Owner& owner, double seconds, std::function<void(double)> function);
  Timer everyFrame(const Owner& owner, std::function<void(double)> function);
  Timer nextFrame(const Owner& owner, std::function<void()> function) { return after(owner, 0, std::move(function)); }

  // Keeps an object alive until the end of the frame, so that a handler may remove what it runs in.
  void releaseLater(std::shared_ptr<const void> object) { released_.push_back(std::move(object)); }

  // Runs the timers that are due after `seconds` of real time, and then ends the frame.
  void update(double seconds);
  // Destroys what was given to releaseLater().
  void endFrame();

  // Speeds up or slows down all timers.
  void setTimeScale(double scale) { time_scale_ = scale; }
  double timeScale() const { return time_scale_; }

  // The monotonic clock: unscaled seconds since the start, as told to update() and skipTime().
  double now() const { return now_; }
  // Accounts for time in which no frames ran (a stall, the background): the clock moves, the timers do not.
  void skipTime(double seconds) { now_ += seconds; }

 private:
  Timer add(const Owner& owner, double seconds, bool repeats, std::function<void(double)> function);

  std::vector<std::shared_ptr<Timer::State>> timers_;
  std::vector<std::shared_ptr<const void>> released_;
  double time_scale_ = 1;
  double now_ = 0;
};

Scheduler& scheduler();

}  // namespace tarvo
