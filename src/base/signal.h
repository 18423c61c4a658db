#pragma once

#include <vector>

#include "base/lifetime.h"

namespace tarvo {

// A list of callbacks, called in the order they were connected. A call walks a copy of the list and skips only those
// whose owner has gone, so a callback may connect, disconnect or destroy the signal.
template <typename... Args>
class Signal {
 public:
  void connect(const Owner& owner, std::function<void(Args...)> function) {
    std::erase_if(callbacks_, [](const auto& callback) { return !callback; });
    callbacks_.emplace_back(owner, std::move(function));
  }

  void disconnect(const Owner& owner) {
    std::erase_if(callbacks_, [&owner](const auto& callback) { return callback.ownedBy(owner); });
  }

  void clear() { callbacks_.clear(); }

  void operator()(Args... args) const {
    const auto callbacks = callbacks_;
    for (const auto& callback : callbacks) callback(args...);
  }

 private:
  std::vector<Callback<Args...>> callbacks_;
};

}  // namespace tarvo
