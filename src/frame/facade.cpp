/*
 * Keeps the proxies in the order they were made and passes notifications to mediators and commands
 * through one event pool. Removing a proxy takes it out of the list but leaves its destruction to
 * the scheduler.
 */
#include "frame/facade.h"

#include <algorithm>

#include "base/log.h"
#include "base/runtime.h"
#include "base/scheduler.h"

namespace tarvo {

Proxy* Facade::findProxy(std::string_view name) const {
  const auto found = std::ranges::find(proxies_, name, &NamedProxy::name);
  return found == proxies_.end() ? nullptr : found->proxy.get();
}

void Facade::registerProxy(std::string_view name, std::shared_ptr<Proxy> proxy) {
  // Listed first, so that two proxies may retrieve each other while they are made.
  proxies_.push_back({name, proxy});
  proxy->onCreate();
}

void Facade::removeAllProxy() {
  // Walks a copy, because the loop erases from proxies_ itself. The copy also holds each proxy
  // alive through its own onRemove().
  for (const auto& [name, proxy] : std::vector(proxies_)) {
    if (retained_.contains(name)) continue;
    logDebug("Model:removeAllProxy {}", name);
    proxy->onRemove();
    proxy->dropCallbacks();
    std::erase_if(proxies_, [removed = proxy](const NamedProxy& entry) { return entry.proxy == removed; });
    scheduler().releaseLater(proxy);
  }
}

void Facade::registerMediator(Mediator& mediator) {
  if (mediator.registered_with_) return;
  mediator.registered_with_ = &subscribers_;
  // interests_ is kept on removal, so a removed mediator can be registered again.
  for (const auto& subscribe : mediator.interests_) subscribe(subscribers_);
}

void Facade::removeMediator(Mediator& mediator) {
  mediator.registered_with_ = nullptr;
  subscribers_.unRegisterEvent(mediator);
}

Facade& facade() { return service<Facade>(); }

}  // namespace tarvo
