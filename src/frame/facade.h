// The meeting point of models and screens: proxies by name, and notifications from the one to the other.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/lifetime.h"
#include "frame/notification.h"

namespace tarvo {

// One feature's state. A subclass names itself,
//   static constexpr std::string_view NAME = "app.models.BagProxy";
// is made by the first retrieveProxy() and lives until the player logs out. Its timers and callbacks end with it.
class Proxy : public Owner {
 public:
  Proxy() = default;
  Proxy(const Proxy&) = delete;
  Proxy& operator=(const Proxy&) = delete;
  virtual ~Proxy() = default;

 protected:
  // Runs inside whoever retrieves the proxy first, so it sends no notifications.
  virtual void onCreate() {}
  virtual void onRemove() {}

 private:
  friend class Facade;
};

// A view's ear: it hears the notifications that it lists for as long as it is registered.
class Mediator : public Owner {
 public:
  explicit Mediator(std::string name = {}) : name_(std::move(name)) {}
  Mediator(const Mediator&) = delete;
  Mediator& operator=(const Mediator&) = delete;

  const std::string& name() const { return name_; }

  // The handler takes the notification's body, or nothing.
  template <typename... Body, typename Handler>
  Mediator& on(const Notification<Body...>& notification, Handler handler) {
    interests_.push_back([this, &notification, handler = std::move(handler)](EventPool& pool) {
      pool.registerEvent(notification.event, *this, handler);
    });
    if (registered_with_) interests_.back()(*registered_with_);
    return *this;
  }

 private:
  friend class Facade;

  std::string name_;
  std::vector<std::function<void(EventPool&)>> interests_;
  EventPool* registered_with_ = nullptr;
};

class Facade {
 public:
  template <typename ProxyType>
  ProxyType& retrieveProxy() {
    if (ProxyType* proxy = findProxy<ProxyType>()) return *proxy;
    const auto proxy = std::make_shared<ProxyType>();
    registerProxy(ProxyType::NAME, proxy);
    return *proxy;
  }

  // Null when it has not been made.
  template <typename ProxyType>
  ProxyType* findProxy() const {
    return static_cast<ProxyType*>(findProxy(ProxyType::NAME));
  }

  // Marks the proxy of that NAME, made or not, as one that removeAllProxy() spares.
  void retainProxy(std::string_view name) { retained_.emplace(name); }
  // The proxies fall silent at once and are destroyed at the end of the frame, so one of them may be the caller.
  void removeAllProxy();

  // Registering twice changes nothing. A mediator that is destroyed needs no removing.
  void registerMediator(Mediator& mediator);
  void removeMediator(Mediator& mediator);

  // Hears a notification for as long as the owner lives.
  template <typename... Body, typename Handler>
  void registerCommand(const Notification<Body...>& notification, const Owner& owner, Handler handler) {
    subscribers_.registerEvent(notification.event, owner, std::move(handler));
  }

  // Calls the listeners in the order they registered. Who registers or is removed meanwhile counts from the next one.
  template <typename... Body>
  void sendNotification(const Notification<Body...>& notification, const std::type_identity_t<Body>&... body) const {
    subscribers_.fireEvent(notification.event, body...);
  }

 private:
  struct NamedProxy {
    std::string_view name;
    std::shared_ptr<Proxy> proxy;
  };

  Proxy* findProxy(std::string_view name) const;
  void registerProxy(std::string_view name, std::shared_ptr<Proxy> proxy);

  EventPool subscribers_;
  std::set<std::string, std::less<>> retained_;
  std::vector<NamedProxy> proxies_;  // Oldest first.
};

Facade& facade();

// Fetch a proxy when it is needed: a stored one dangles after a relogin.
template <typename ProxyType>
ProxyType& retrieveProxy() {
  return facade().retrieveProxy<ProxyType>();
}

template <typename... Body>
void sendNotification(const Notification<Body...>& notification, const std::type_identity_t<Body>&... body) {
  facade().sendNotification(notification, body...);
}

}  // namespace tarvo
