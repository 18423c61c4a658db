#include "base/runtime.h"

#include <atomic>
#include <stdexcept>

namespace tarvo {
namespace {

thread_local Runtime* current_runtime = nullptr;

}  // namespace

Runtime::Runtime() : outer_(std::exchange(current_runtime, this)) {}

// While it is destroyed it is the current one, for its services' destructors; then whichever was current before is
// current again, or, if that was this one, the one that was current when it was made.
Runtime::~Runtime() {
  Runtime* const was_current = std::exchange(current_runtime, this);
  while (!services_.empty()) {
    const auto [slot, service] = std::move(services_.back());
    services_.pop_back();
    if (slots_[slot] == service.get()) slots_[slot] = nullptr;
  }
  current_runtime = was_current == this ? outer_ : was_current;
}

Runtime& Runtime::current() {
  if (!current_runtime) throw std::logic_error("a service was asked for while there is no Runtime");
  return *current_runtime;
}

bool Runtime::onThisThread() { return current_runtime != nullptr; }

void Runtime::choose(Runtime* runtime) { current_runtime = runtime; }

std::size_t Runtime::nextSlot() {
  static std::atomic<std::size_t> count = 0;
  return count++;
}

void Runtime::install(std::size_t slot, std::shared_ptr<void> service) {
  if (slot >= slots_.size()) slots_.resize(slot + 1);
  slots_[slot] = service.get();
  services_.emplace_back(slot, std::move(service));
}

}  // namespace tarvo
