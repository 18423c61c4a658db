// The order and timing of the town's offers of items just gained: first in, first shown, each for a while.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>

#include "models/bag/bag_item.h"

namespace tarvo::bag {

class ItemShortcutQueue {
 public:
  static constexpr double DELAY_TIME = 10;

  // A gain queues a stack of what was gained; a loss of the item shown ends it on the next tick.
  void add(BagItemVO stack, int change) {
    if (change > 0) {
      waiting_.push_back(std::move(stack));
    } else if (current_ && current_->item_id == stack.item_id) {
      delay_time_ = 0;
    }
  }

  // Shows the next waiting item; false when none waits, and then nothing is shown.
  bool next() {
    current_.reset();
    if (waiting_.empty()) return false;
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    delay_time_ = DELAY_TIME;
    return true;
  }

  // True when the item shown changed or ended.
  bool tick(double dt) {
    if (!current_) return false;
    delay_time_ -= dt;
    if (delay_time_ > 0) return false;
    next();
    return true;
  }

  // A touch keeps the item shown for at least half its time.
  void touch() { delay_time_ = std::max(delay_time_, DELAY_TIME / 2); }

  const std::optional<BagItemVO>& current() const { return current_; }
  bool hasWaiting() const { return !waiting_.empty(); }
  double timeLeft() const { return delay_time_; }

 private:
  std::deque<BagItemVO> waiting_;
  std::optional<BagItemVO> current_;
  double delay_time_ = 0;
};

}  // namespace tarvo::bag
