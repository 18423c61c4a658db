/*
 * Queues awaited replies by reason and, once shown, checks each frame whether to leave the screen.
 * Adding a reason only blocks touches; showing is a separate call. Removing one starts a short
 * countdown, and the time-out ends the wait whatever is still queued.
 */
#include "ui/dialogs/net_loading_layer.h"

#include "base/log.h"
#include "engine/director.h"

namespace tarvo {
namespace {

// Bridges the gap between a reply and the request that it leads to.
constexpr int HIDE_DELAY_FRAMES = 2;

}  // namespace

void NetLoadingLayer::addReason(const std::string& reason, std::string msg_id) {
  loading_reasons_[reason].push_back(std::move(msg_id));
  cover_->setTouchEnabled(true);
}

void NetLoadingLayer::removeReason(const std::string& reason) {
  // A reason that was never added gets an empty queue here, which canHide() counts as nothing
  // awaited.
  if (auto& awaited = loading_reasons_[reason]; !awaited.empty()) awaited.pop_front();
  // Restarts the count: 2 becomes 1 at the next check() and 0 at the one after, where canHide()
  // decides.
  frames_to_check_ = HIDE_DELAY_FRAMES;
  // Nothing is awaited any more: a finger that comes down before the indicator goes is the player's.
  if (canHide()) cover_->setTouchEnabled(false);
}

void NetLoadingLayer::resetReason() {
  for (auto& [reason, awaited] : loading_reasons_) awaited.clear();
}

bool NetLoadingLayer::canHide() const {
  return std::ranges::all_of(loading_reasons_, [](const auto& reason) { return reason.second.empty(); });
}

void NetLoadingLayer::startView() {
  if (Node* scene = director().runningScene()) show(*scene, director().visibleSize());
}

void NetLoadingLayer::showOver(Node& panel) { show(panel, panel.size()); }

void NetLoadingLayer::show(Node& parent, Size size) {
  resetTime();
  // Already on screen, it keeps its parent and size, and only the time-out restarts.
  if (this->parent()) return;
  setSize(size);
  parent.addChild(shared_from_this(), DISPLAY_PRIORITY::LOADING_LAYER);
  timeline().play("action", *this, [this] { timeline().play("action_repeat", true); });
  scheduleUpdate([this](double dt) { check(dt); });
}

void NetLoadingLayer::check(double dt) {
  timer_ += dt;
  if (timer_ >= timeout_) {
    logInfo("Net loading timeout.");
    hide();
  } else if (frames_to_check_ > 0 && --frames_to_check_ == 0 && canHide()) {
    hide();
  }
}

void NetLoadingLayer::hide() {
  loading_reasons_.clear();
  removeFromParent();
}

void NetLoadingLayer::onEnter() {
  View::onEnter();
  eventpool().fireEvent(EVENT_NET_LOAD_VIEW_ENTER, this);
}

void NetLoadingLayer::onExit() {
  // Covers a removal that did not come through hide(), as when the parent goes.
  loading_reasons_.clear();
  View::onExit();
  eventpool().fireEvent(EVENT_NET_LOAD_VIEW_EXIT, this);
}

}  // namespace tarvo
