/*
 * Routes touches, wheel turns, keys and text to listeners. A new touch is offered from front to
 * back to the one-by-one listeners, and reaches the all-at-once ones only if none swallows it.
 * `touches_` remembers who took it, and later phases go to those without another hit test.
 * Handlers may change nodes, touches or the focus while they run, so the code walks copies, keeps
 * shared pointers and checks again before it calls.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>

#include "base/runtime.h"
#include "engine/director.h"
#include "engine/node_listeners.h"

namespace tarvo {
namespace {

constexpr double PINCH_REACH = 100;  // from the pointer to each finger of the wheel's pinch
constexpr double PINCH_ZOOM_PER_NOTCH = 1.1;
constexpr int PINCH_TOUCH_ID = 1000;

}  // namespace

// A listener together with its node. The node is held weakly, so a claim does not keep it alive,
// while the shared entry stays readable after the node is gone.
struct Input::Claim {
  std::weak_ptr<Node> node;
  std::shared_ptr<ListenerEntry> entry;

  bool isLive() const {
    const NodePtr locked = node.lock();
    return locked && locked->isRunning() && entry->owner.alive() && entry->listener.enabled;
  }
};

// Shared, so that a handler can end the touch, and so erase it from `touches_`, while `begin` or
// `proceed` still works on it.
struct Input::ActiveTouch {
  Touch touch;
  std::vector<Claim> claims;
  std::vector<std::weak_ptr<Node>> audience;  // the all-at-once listeners that heard it begin
};

struct Input::KeyHandler {
  OwnerRef owner;
  std::function<bool(Key)> handle;
};

struct Input::Focus {
  OwnerRef owner;
  TextFocus callbacks;
};

Input::Input() = default;
Input::~Input() = default;

// Finding listeners

void Input::collectListening(Node& node, std::optional<Vec2> location, std::vector<NodePtr>& front_to_back) {
  if (!node.isVisible()) return;
  // A node that does not admit the location hides its children and parts from it, but can still be
  // listed itself.
  const bool reaches_inside = !location || node.admitsTouch(*location);
  const auto visit = [&](const NodePtr& inner) {
    if (reaches_inside) collectListening(*inner, location, front_to_back);
  };
  const std::vector<NodePtr>& children = node.children();
  auto next = children.rbegin();
  // Relies on children sorted by z order. With children at -1, 0 and 2 the order is 2, 0, the
  // parts, the node itself, then -1.
  for (; next != children.rend() && (*next)->zOrder() >= 0; ++next) visit(*next);
  std::for_each(node.parts().rbegin(), node.parts().rend(), visit);
  if (node.listeners_) front_to_back.push_back(node.shared_from_this());
  std::for_each(next, children.rend(), visit);
}

std::vector<NodePtr> Input::listeningNodes(std::optional<Vec2> location) {
  std::vector<NodePtr> nodes;
  collectListening(director().root(), location, nodes);
  return nodes;
}

std::vector<Input::Claim> Input::listenersOf(const NodePtr& node) {
  std::vector<Claim> live;
  if (!node->listeners_) return live;
  for (const auto& entry : node->listeners_->one_by_one) {
    if (Claim claim{node, entry}; claim.isLive()) live.push_back(std::move(claim));
  }
  return live;
}

std::vector<Input::Claim> Input::listenersAt(Vec2 location) {
  std::vector<Claim> offers;
  for (const NodePtr& node : listeningNodes(location)) {
    for (Claim& claim : listenersOf(node)) {
      // A listener for anywhere is offered the touch without a hit test on its node.
      if (claim.entry->listener.anywhere || node->hitTest(location)) offers.push_back(std::move(claim));
    }
  }
  return offers;
}

std::vector<std::weak_ptr<Node>> Input::allAtOnceAudience() {
  std::vector<std::weak_ptr<Node>> audience;
  for (const NodePtr& node : listeningNodes(std::nullopt)) {
    if (node->listeners_->all_at_once_owner.alive()) audience.push_back(node);
  }
  return audience;
}

Node* Input::nodeAt(Vec2 location) const {
  for (const Claim& offer : listenersAt(location)) {
    const NodePtr node = offer.node.lock();
    // Tested again, because the offers include listeners for anywhere whose node is not under the
    // location.
    if (node->hitTest(location)) return node.get();
  }
  return nullptr;
}

// Foretells who would be offered a touch, without calling a handler.
std::vector<Node*> Input::receiversAt(Vec2 location) const {
  std::vector<Node*> receivers;
  if (isLockedAt(location)) return receivers;
  for (const Claim& offer : listenersAt(location)) {
    const TouchListener& listener = offer.entry->listener;
    receivers.push_back(offer.node.lock().get());
    // A swallowing listener ends the list, unless it listens anywhere and has a `began` that may
    // turn the touch down.
    if (listener.swallow && !(listener.anywhere && listener.began)) break;
  }
  return receivers;
}

// Empty if a one-by-one listener would swallow the touch first, by the same rule as in
// `receiversAt`.
std::vector<Node*> Input::allAtOnceReceiversAt(Vec2 location) const {
  std::vector<Node*> receivers;
  if (isLockedAt(location)) return receivers;
  for (const Claim& offer : listenersAt(location)) {
    const TouchListener& listener = offer.entry->listener;
    if (listener.swallow && !(listener.anywhere && listener.began)) return receivers;
  }
  for (const auto& member : allAtOnceAudience()) receivers.push_back(member.lock().get());
  return receivers;
}

bool Input::isLockedAt(Vec2 location) const {
  const Size visible = director().visibleSize();
  if (!Rect{0, 0, visible.width, visible.height}.contains(location)) return true;
  return touch_circle_ && distance(location, touch_circle_->center) > touch_circle_->radius;
}

// Touches

void Input::touch(TouchPhase phase, Vec2 location, int id) {
  if (phase == TouchPhase::BEGAN) return begin(id, location);
  proceed(phase, id, location);
}

void Input::tap(Vec2 location) {
  touch(TouchPhase::BEGAN, location);
  touch(TouchPhase::ENDED, location);
}

void Input::begin(int id, Vec2 location) {
  proceed(TouchPhase::CANCELLED, id, location);  // in case its last end was lost
  if (isLockedAt(location)) {
    const Size visible = director().visibleSize();
    // Reported only for a touch in the visible area but outside the circle, not for one on the
    // bars.
    if (touch_circle_ && Rect{0, 0, visible.width, visible.height}.contains(location)) locked_touch(location);
    return;
  }

  const auto active = std::make_shared<ActiveTouch>(ActiveTouch{{id, location, location, location}});
  touches_[id] = active;
  for (const Claim& offer : listenersAt(location)) {
    // The offers were gathered beforehand, and an earlier handler may have disabled this one or
    // removed its node.
    if (!offer.isLive()) continue;
    // A copy, so that the function outlives a change that it makes to its own listener. Without a
    // `began`, the listener takes the touch.
    const auto began = offer.entry->listener.began;
    if (began && !began(active->touch)) continue;
    // The handler itself ended the touch. This claim was not yet listed, so `proceed` could not
    // tell it and it is told here.
    if (!touches_.contains(id)) return notifyClaim(offer, TouchPhase::CANCELLED, active->touch);
    // It is there already if `began` called `captureTouch` for its own node.
    if (std::ranges::find(active->claims, offer.entry, &Claim::entry) == active->claims.end()) {
      active->claims.push_back(offer);
    }
    if (offer.entry->listener.swallow) return;
  }
  active->audience = allAtOnceAudience();
  // A copy, since a handler that captures the touch empties the audience during the walk.
  notifyAudience(std::vector(active->audience), TouchPhase::BEGAN, {&active->touch, 1});
}

void Input::proceed(TouchPhase phase, int id, Vec2 location) {
  const auto found = touches_.find(id);
  if (found == touches_.end()) return;
  const std::shared_ptr<ActiveTouch> active = found->second;
  active->touch.previous = std::exchange(active->touch.location, location);
  const Touch touch = active->touch;
  const bool moving = phase == TouchPhase::MOVED;
  // An ended touch leaves the map before its handlers run, so one that cancels all touches does
  // not end it twice.
  if (!moving) touches_.erase(found);

  for (const Claim& claim : std::vector(active->claims)) {
    // An earlier handler may have captured the touch, which drops claims, or ended it. A move then
    // goes no further, as those concerned have already heard of the cancel.
    const bool kept = std::ranges::find(active->claims, claim.entry, &Claim::entry) != active->claims.end();
    if (kept && (!moving || touches_.contains(id))) notifyClaim(claim, phase, touch);
  }
  notifyAudience(std::vector(active->audience), phase, moving ? freeTouchesWith(touch) : std::vector{touch});
}

// Fingers report one at a time, but a pinch needs them together: those that did not move come along, standing still.
std::vector<Touch> Input::freeTouchesWith(const Touch& moved) const {
  std::vector<Touch> all;
  for (const auto& [id, active] : touches_) {
    // A touch that was swallowed or captured has no audience and takes no part in a pinch.
    if (active->audience.empty()) continue;
    Touch& each = all.emplace_back(active->touch);
    if (id != moved.id) each.previous = each.location;
  }
  return all;
}

void Input::notifyClaim(const Claim& claim, TouchPhase phase, const Touch& touch) {
  const NodePtr node = claim.node.lock();
  if (!node || !claim.entry->owner.alive()) return;
  // One that was disabled or taken off the screen meanwhile only hears, at the end, that its touch came to nothing.
  if (!claim.isLive()) {
    if (phase == TouchPhase::MOVED) return;
    phase = TouchPhase::CANCELLED;
  }
  const TouchListener& listener = claim.entry->listener;
  const auto handler = phase == TouchPhase::MOVED   ? listener.moved
                       : phase == TouchPhase::ENDED ? listener.ended
                                                    : listener.cancelled;
  if (handler) handler(touch);
}

void Input::notifyAudience(const std::vector<std::weak_ptr<Node>>& audience, TouchPhase phase,
                           std::span<const Touch> touches) {
  // Indexed by the phase's value, so the order has to match that of `TouchPhase`.
  static constexpr MultiTouchListener::Handler MultiTouchListener::*BY_PHASE[] = {
      &MultiTouchListener::began, &MultiTouchListener::moved, &MultiTouchListener::ended,
      &MultiTouchListener::cancelled};
  if (touches.empty()) return;
  for (const auto& member : audience) {
    const NodePtr node = member.lock();
    if (!node || !node->isRunning() || !node->listeners_->all_at_once_owner.alive()) continue;
    if (const auto handler = node->listeners_->all_at_once.*BY_PHASE[static_cast<int>(phase)]) handler(touches);
  }
}

// Gives the touch to the keeper's listeners alone, without calling their `began`. The claims are
// swapped before the others hear of the cancel, so their handlers and a `proceed` under way see
// the new state. An unknown id does nothing.
void Input::captureTouch(int id, Node& keeper) {
  const auto found = touches_.find(id);
  if (found == touches_.end()) return;
  const std::shared_ptr<ActiveTouch> active = found->second;
  for (const Claim& claim : std::exchange(active->claims, listenersOf(keeper.shared_from_this()))) {
    // The keeper's own earlier claims go on and hear no cancel.
    if (claim.node.lock().get() != &keeper) notifyClaim(claim, TouchPhase::CANCELLED, active->touch);
  }
  notifyAudience(std::exchange(active->audience, {}), TouchPhase::CANCELLED, {&active->touch, 1});
}

void Input::cancelAllTouches() {
  // Walks a copy because `proceed` erases from the map; each touch ends where it was last seen.
  for (const auto& [id, active] : std::map(touches_)) proceed(TouchPhase::CANCELLED, id, active->touch.location);
}

// The wheel

void Input::wheel(Vec2 location, Vec2 notches) {
  // A wheel turn gives way to touches under way and is ignored while a touch circle is set.
  if (touch_circle_ || !touches_.empty() || isLockedAt(location)) return;
  for (const Claim& offer : listenersAt(location)) {
    const NodePtr node = offer.node.lock();
    const TouchListener& listener = offer.entry->listener;
    // A listener for the whole screen that picks its own touches says nothing about what is under the pointer.
    if (!node || (listener.began && !node->hitTest(location))) continue;
    // A swallowing listener stops the wheel even if nobody uses it, so nothing behind it scrolls
    // or zooms.
    if (offerWheel(*node, notches) || listener.swallow) return;
  }
  if (notches.y != 0) pinch(location, notches.y);
}

// Climbs from the target to the root until a handler returns true, so a container can scroll while
// the pointer is over one of its children.
bool Input::offerWheel(Node& target, Vec2 notches) {
  for (Node* node = &target; node; node = node->parent()) {
    for (const Claim& claim : listenersOf(node->shared_from_this())) {
      const auto wheel = claim.entry->listener.wheel;
      if (wheel && claim.isLive() && wheel(notches)) return true;
    }
  }
  return false;
}

// Plays a whole two-finger gesture at once, past `touches_` and the one-by-one listeners. Two
// notches take each finger from 100 to 121 points from the pointer; one notch back takes it to
// about 91.
void Input::pinch(Vec2 location, double notches) {
  const Vec2 reach{PINCH_REACH, 0};
  const Vec2 spread = reach * std::pow(PINCH_ZOOM_PER_NOTCH, notches);
  Touch fingers[] = {{PINCH_TOUCH_ID, location - reach, location - reach, location - reach},
                     {PINCH_TOUCH_ID + 1, location + reach, location + reach, location + reach}};
  const auto audience = allAtOnceAudience();
  notifyAudience(audience, TouchPhase::BEGAN, fingers);
  fingers[0].location = location - spread;
  fingers[1].location = location + spread;
  notifyAudience(audience, TouchPhase::MOVED, fingers);
  // The fingers end standing still, so the end adds no second movement.
  for (Touch& finger : fingers) finger.previous = finger.location;
  notifyAudience(audience, TouchPhase::ENDED, fingers);
}

// Keys and text

void Input::onKey(const Owner& owner, std::function<bool(Key)> handler) {
  std::erase_if(key_handlers_, [](const KeyHandler& each) { return !each.owner.alive(); });
  // The newest handler goes first, and `press` stops at the first that returns true.
  key_handlers_.insert(key_handlers_.begin(), {owner, std::move(handler)});
}

void Input::press(Key key) {
  // The local pointer keeps the callbacks alive if the handler clears the focus. A key that the
  // focus does not use goes on to the key handlers.
  if (const auto focus = focus_; hasTextFocus() && focus->callbacks.key && focus->callbacks.key(key)) return;
  for (const KeyHandler& handler : std::vector(key_handlers_)) {
    if (handler.owner.alive() && handler.handle(key)) return;
  }
}

void Input::type(std::string_view text) {
  if (const auto focus = focus_; hasTextFocus() && focus->callbacks.typed) focus->callbacks.typed(text);
}

void Input::setTextFocus(const Owner& owner, TextFocus focus) {
  // Another owner's focus is told of its loss before the new one is set; the same owner just
  // replaces its callbacks.
  if (!focus_ || !focus_->owner.is(owner)) clearTextFocus();
  focus_ = std::make_shared<Focus>(Focus{owner, std::move(focus)});
}

void Input::clearTextFocus() {
  // Emptied before `lost` runs, so a handler that clears the focus again finds none and does not
  // recurse.
  const auto focus = std::exchange(focus_, nullptr);
  if (focus && focus->owner.alive() && focus->callbacks.lost) focus->callbacks.lost();
}

// A focus whose owner is gone counts as none, even while `focus_` is still set.
bool Input::hasTextFocus() const { return focus_ && focus_->owner.alive(); }

Input& input() { return service<Input>(); }

}  // namespace tarvo
