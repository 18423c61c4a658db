#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tarvo {

// Whoever registers a timer, a subscription or a reply callback. What it registered is dropped once it is gone, so
// capturing `this` is always safe. Derive from it, or keep one as a member for callbacks with a shorter life.
class Owner {
 public:
  Owner() = default;
  // A copy is another owner: it inherits no callbacks.
  Owner(const Owner&) {}
  Owner& operator=(const Owner&) { return *this; }

  // Drops everything registered so far. The owner can register anew.
  void dropCallbacks() { token_.reset(); }

 private:
  friend class OwnerRef;

  mutable std::shared_ptr<const bool> token_;  // Made on first use: most nodes never register anything.
};

// Tells whether an owner is still there.
class OwnerRef {
 public:
  OwnerRef() = default;
  OwnerRef(const Owner& owner) {
    if (!owner.token_) owner.token_ = std::make_shared<const bool>();
    token_ = owner.token_;
  }

  bool alive() const { return !token_.expired(); }
  bool is(const Owner& owner) const { return owner.token_ && token_.lock() == owner.token_; }

 private:
  std::weak_ptr<const bool> token_;
};

// A function that does nothing when empty or once its owner is gone. It calls a copy of itself, so the function may
// replace or destroy the callback that holds it.
template <typename... Args>
class Callback {
 public:
  Callback() = default;
  Callback(const Owner& owner, std::function<void(Args...)> function) : owner_(owner), function_(std::move(function)) {}

  explicit operator bool() const { return function_ && owner_.alive(); }
  bool ownedBy(const Owner& owner) const { return owner_.is(owner); }

  void operator()(Args... args) const {
    if (!*this) return;
    const auto function = function_;
    function(std::forward<Args>(args)...);
  }

 private:
  OwnerRef owner_;
  std::function<void(Args...)> function_;
};

}  // namespace tarvo
