#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace tarvo {

// The one object that all process-wide state hangs off. A test, or the restart after a patch, destroys it and builds
// a new one. Services are made on first use and destroyed in the reverse order, so one that uses another in its
// destructor fetches it in its constructor. Main thread only.
class Runtime {
 public:
  // Becomes this thread's current runtime for as long as it lives.
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool onThisThread();
  // For a program that keeps several side by side, as the driver keeps one for each player: until another is made or
  // chosen, this one is current. Null chooses none.
  static void choose(Runtime* runtime);

  template <typename Service>
  Service& get() {
    Service* service = find<Service>();
    return service ? *service : provide(std::make_shared<Service>());
  }

  // Null until the service is made, and again once its destruction has begun.
  template <typename Service>
  Service* find() const {
    const std::size_t slot = slotOf<Service>();
    return slot < slots_.size() ? static_cast<Service*>(slots_[slot]) : nullptr;
  }

  // Installs a service that needs arguments, or an implementation of an interface: provide<Bridge>(recording_bridge).
  template <typename Service>
  Service& provide(std::shared_ptr<Service> service) {
    Service& installed = *service;
    install(slotOf<Service>(), std::move(service));
    return installed;
  }

 private:
  template <typename Service>
  static std::size_t slotOf() {
    static const std::size_t slot = nextSlot();
    return slot;
  }
  static std::size_t nextSlot();
  void install(std::size_t slot, std::shared_ptr<void> service);

  std::vector<void*> slots_;
  std::vector<std::pair<std::size_t, std::shared_ptr<void>>> services_;  // Oldest first.
  Runtime* outer_;
};

template <typename Service>
Service& service() {
  return Runtime::current().get<Service>();
}

}  // namespace tarvo
