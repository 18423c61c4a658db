// The clocks that skills and shots run on. All count seconds, a tick at a time.
#pragma once

#include <span>

namespace tarvo {

// Goes off once, at the first tick that leaves it strictly below zero: 0.5 s takes five ticks of 0.125 s.
class Countdown {
 public:
  void start(double seconds) {
    left_ = seconds;
    running_ = true;
  }
  void stop() { running_ = false; }
  bool running() const { return running_; }

  // True in the tick in which it goes off.
  bool tick(double dt) {
    if (!running_) return false;
    left_ -= dt;
    running_ = left_ >= 0;
    return !running_;
  }

 private:
  double left_ = 0;
  bool running_ = false;
};

// Goes off `count` times: after `delay`, then every `interval`, each by the rule of Countdown.
class Repeater {
 public:
  static constexpr int ENDLESS = -1;

  void start(double delay, double interval, int count = ENDLESS) {
    interval_ = interval;
    left_ = count;
    next_.start(delay);
  }
  void stop() { left_ = 0; }
  // Goes off `count` more times, on the clock that it is already on.
  void restartCount(int count) { left_ = count; }
  bool running() const { return left_ != 0; }

  bool tick(double dt) {
    if (!running() || !next_.tick(dt)) return false;
    if (left_ > 0) --left_;
    next_.start(interval_);
    return true;
  }

 private:
  Countdown next_;
  double interval_ = 0;
  int left_ = 0;
};

// Closed for a while after each use; open again once that time is used up exactly.
class Gate {
 public:
  void close(double seconds) { left_ = seconds; }
  bool open() const { return left_ <= 0; }
  void tick(double dt) {
    if (left_ > 0) left_ -= dt;
  }

 private:
  double left_ = 0;
};

// Counts events, and starts again whenever it has enough.
class Tally {
 public:
  bool reaches(int required) {
    if (++count_ < required) return false;
    count_ = 0;
    return true;
  }

 private:
  int count_ = 0;
};

// The timetable of a shot that strikes more than once: a life, and the gap before each strike.
class HitSchedule {
 public:
  enum Step { WAIT, STRIKE, OVER };

  // The gaps must outlive the schedule.
  HitSchedule(std::span<const int> gaps_ms, double duration)
      : gaps_ms_(gaps_ms), duration_(duration), next_(gaps_ms.empty() ? 0 : gaps_ms.front() / 1000.0) {}

  // At most one strike a tick, and none in the tick that ends the life.
  Step tick(double dt) {
    duration_ -= dt;
    if (duration_ <= 0) return OVER;
    if (gaps_ms_.empty()) return WAIT;
    next_ -= dt;
    if (next_ > 0) return WAIT;
    gaps_ms_ = gaps_ms_.subspan(1);
    if (!gaps_ms_.empty()) next_ = gaps_ms_.front() / 1000.0;
    return STRIKE;
  }

 private:
  std::span<const int> gaps_ms_;  // those still to come
  double duration_;
  double next_;
};

}  // namespace tarvo
