/*
 * Keeps, for each event address, an immutable shared list of handlers, and changes it by building
 * a new list and swapping it in. A firing therefore goes on over the list it took, even when a
 * handler registers or withdraws others. Three separate pools live in one service.
 */
#include "base/event_pool.h"

#include <algorithm>

#include "base/log.h"
#include "base/mdebug.h"
#include "base/runtime.h"

namespace tarvo {
namespace {

struct EventPools {
  EventPool game;
  EventPool net;
  EventPool ui;
};

}  // namespace

bool EventPool::add(const EventId& event, const Owner& owner, std::shared_ptr<const void> function) {
  const int id = getHandlerId(owner);
  // The id stands for the owner, so a match means this owner already hears the event; the existing
  // handler stays and the new function is dropped.
  if (const auto old = handlersOf(event); old && std::ranges::count(*old, id, &Handler::id) > 0) {
    mdebug::dumpTrace(fmt::format("event {} handler id {} is not null!", event.name, id));
    return false;
  }
  auto handlers = handlersWithout(event, owner);
  handlers.push_back({id, owner, std::move(function)});
  handlers_[&event] = std::make_shared<const std::vector<Handler>>(std::move(handlers));
  return true;
}

// An owner has one id for all its handlers on a pool.
int EventPool::getHandlerId(const Owner& owner) {
  // The id is found by scanning the registered handlers, so an owner that has withdrawn everything
  // gets a fresh one when it registers again.
  for (const auto& [event, handlers] : handlers_) {
    for (const Handler& handler : *handlers) {
      if (handler.owner.is(owner)) return handler.id;
    }
  }
  return ++handler_id_cursor_;
}

void EventPool::unRegisterEvent(const Owner& owner) {
  // Only the lists that change are rebuilt: a battle withdraws every skill of every unit that dies.
  std::vector<const EventId*> heard;
  for (const auto& [event, handlers] : handlers_) {
    if (std::ranges::any_of(*handlers, [&](const Handler& each) { return each.owner.is(owner); }))
      heard.push_back(event);
  }
  // The events are collected first because the call below may erase from handlers_, which must not
  // happen while the loop above walks it.
  for (const EventId* event : heard) unRegisterEvent(*event, owner);
}

void EventPool::unRegisterEvent(const EventId& event, const Owner& owner) {
  auto handlers = handlersWithout(event, owner);
  // An event with no handlers left loses its map entry, so handlersOf() returns null and a firing
  // returns early.
  if (handlers.empty()) {
    handlers_.erase(&event);
  } else {
    handlers_[&event] = std::make_shared<const std::vector<Handler>>(std::move(handlers));
  }
}

EventPool::Handlers EventPool::handlersOf(const EventId& event) const {
  const auto found = handlers_.find(&event);
  // Returning the shared pointer by value keeps the list alive for the caller after the map has
  // moved on to another.
  return found == handlers_.end() ? nullptr : found->second;
}

// Handlers whose owner has gone are swept out on the way.
std::vector<EventPool::Handler> EventPool::handlersWithout(const EventId& event, const Owner& owner) const {
  const auto old = handlersOf(event);
  auto handlers = old ? *old : std::vector<Handler>{};
  // Dead owners go here because nothing tells the pool when an owner dies; until the next change
  // to that event's list they stay in it and are skipped.
  std::erase_if(handlers, [&owner](const Handler& each) { return !each.owner.alive() || each.owner.is(owner); });
  return handlers;
}

void EventPool::debug() const {
  logInfo("event pool begin -----------------");
  for (const auto& [event, handlers] : handlers_) {
    std::string ids;
    for (const Handler& handler : *handlers) {
      if (handler.owner.alive()) ids += fmt::format("{} ", handler.id);
    }
    // An event whose handlers have all lost their owners prints no line.
    if (!ids.empty()) logInfo("[event {}] {}", event->name, ids);
  }
  logInfo("event pool end -----------------");
}

EventPool& eventpool() { return service<EventPools>().game; }
EventPool& net_eventpool() { return service<EventPools>().net; }
EventPool& ui_eventpool() { return service<EventPools>().ui; }

}  // namespace tarvo
