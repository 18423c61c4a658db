#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/lifetime.h"

namespace tarvo {

// An event and the types of its data. It is identified by its address, so declare it once, as
//   inline constexpr Event<int> EVENT_DATA_PLAYER_LEVEL_CHANGE{"EVENT_DATA_PLAYER_LEVEL_CHANGE"};
struct EventId {
  constexpr explicit EventId(std::string_view event_name) : name(event_name) {}
  EventId(const EventId&) = delete;

  std::string_view name;
};

template <typename... Data>
struct Event : EventId {
  using EventId::EventId;
};

// A synchronous event bus. Handlers run in registration order, inside the call that fires. A firing walks the list as
// it was when it began, and skips only handlers whose owner has gone.
class EventPool {
 public:
  // The handler takes the event's data, or nothing. Refused, with a trace, if the owner already hears the event.
  template <typename... Data, typename Function>
  bool registerEvent(const Event<Data...>& event, const Owner& owner, Function function) {
    using Typed = std::function<void(const Data&...)>;
    if constexpr (std::is_invocable_v<Function&, const Data&...>) {
      return add(event, owner, std::make_shared<const Typed>(std::move(function)));
    } else {
      return registerEvent(event, owner, Typed([function](const Data&...) mutable { function(); }));
    }
  }

  // Withdraws all of an owner's handlers, or its handler for one event.
  void unRegisterEvent(const Owner& owner);
  void unRegisterEvent(const EventId& event, const Owner& owner);

  template <typename... Data>
  void fireEvent(const Event<Data...>& event, const std::type_identity_t<Data>&... data) const {
    const auto handlers = handlersOf(event);
    if (!handlers) return;
    for (const Handler& handler : *handlers) {
      if (!handler.owner.alive()) continue;
      (*static_cast<const std::function<void(const Data&...)>*>(handler.function.get()))(data...);
    }
  }

  // Logs each event with the ids of its handlers.
  void debug() const;

 private:
  struct Handler {
    int id;
    OwnerRef owner;
    std::shared_ptr<const void> function;
  };
  // Lists are replaced, never changed, so firing copies nothing.
  using Handlers = std::shared_ptr<const std::vector<Handler>>;

  bool add(const EventId& event, const Owner& owner, std::shared_ptr<const void> function);
  int getHandlerId(const Owner& owner);
  Handlers handlersOf(const EventId& event) const;
  std::vector<Handler> handlersWithout(const EventId& event, const Owner& owner) const;

  std::map<const EventId*, Handlers> handlers_;
  int handler_id_cursor_ = 0;
};

EventPool& eventpool();      // Game and view events.
EventPool& net_eventpool();  // Connection events.
EventPool& ui_eventpool();   // Recovery and widget events.

}  // namespace tarvo
