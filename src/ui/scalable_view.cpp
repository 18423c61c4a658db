#include "ui/scalable_view.h"

#include "base/scheduler.h"
#include "engine/director.h"
#include "engine/widgets/placement.h"

namespace tarvo {
namespace {

bool isNegligible(Vec2 step) {
  return std::abs(step.x) < ScalableView::SCROLL_DISTANCE_MIN.x &&
         std::abs(step.y) < ScalableView::SCROLL_DISTANCE_MIN.y;
}

}  // namespace

void ScalableView::onEnter() {
  ViewBase::onEnter();
  bindingTouchesEvent();
  // The view moves its container from now on: a window that changes its shape must not put the container back where
  // its layout places it, which would undo every pan and the camera of a battle.
  if (auto* placement = getContainer().component<Placement>()) placement->x = placement->y = std::nullopt;
}

void ScalableView::onExit() {
  listener_.dropCallbacks();
  stopAutoScroll();
  ViewBase::onExit();
}

// A window that changes its shape must not show what lies beyond the container, also while the view is paused, as a
// battle is under a story or its pause dialog: a container too small for a flatter or wider window grows as a pinch
// would let it, then moves to cover it. A window that the own zoom covers again has it back.
void ScalableView::onSizeChanged() {
  ViewBase::onSizeChanged();
  if (!isRunning()) return;
  scheduler().nextFrame(*this, [this] { fitToWindow(); });
}

void ScalableView::fitToWindow() {
  Node& container = getContainer();
  const double own = ownScale();
  const double shown = std::max(own, std::min(coveringScale(), getScaleMax()));
  own_scale_ = shown == own ? std::nullopt : std::optional(own);
  if (shown != container.scale()) {
    container.setScale(shown);
    onZoomed();
  }
  moveDiff({});
}

void ScalableView::bindingTouchesEvent() {
  setMultiTouchListener(listener_, {.began = [this](Touches touches) { onTouchesBegan(touches); },
                                    .moved = [this](Touches touches) { onTouchesMoved(touches); },
                                    .ended = [this](Touches touches) { onTouchesEnd(touches); },
                                    .cancelled = [this](Touches touches) { onTouchesCancelled(touches); }});
}

void ScalableView::onTouchesBegan(Touches) {
  stopAutoScroll();
  stopAutoMoveDiff();
}

void ScalableView::onTouchesMoved(Touches touches) {
  if (touches.size() >= 2) {
    if (scalable_) pinch(touches[0], touches[1]);
  } else if (touches.size() == 1 && movable_) {
    moveDiff(touches[0].delta());
    scroll_distance_ = touches[0].delta();
    is_moved_ = true;
  }
}

void ScalableView::onTouchesEnd(Touches) { followScroll(); }

void ScalableView::onTouchesCancelled(Touches) { followScroll(); }

// The window, in the space of the container's parent.
Rect ScalableView::visibleRect() {
  const Size window = director().visibleSize();
  const Rect screen{0, 0, window.width, window.height};
  const Node* parent = getContainer().parent();
  return parent ? parent->worldTransform().inverse().bounds(screen) : screen;
}

double ScalableView::coveringScale() {
  const Node& container = getContainer();
  const Rect visible = visibleRect();
  if (container.width() <= 0 || container.height() <= 0) return 0;
  return std::max(visible.width / container.width(), visible.height / container.height());
}

// The point of the line nearest to `point`, with the container moved by `moved`.
Vec2 ScalableView::nearestOnFocus(const PanFocus& focus, Vec2 moved, Vec2 point) {
  const Affine& transform = getContainer().transform();
  const Vec2 from = transform.apply(focus.from) + moved;
  const Vec2 along = transform.apply(focus.to) + moved - from;
  const double length_sq = along.x * along.x + along.y * along.y;
  const double share =
      length_sq > 0 ? std::clamp(((point.x - from.x) * along.x + (point.y - from.y) * along.y) / length_sq, 0.0, 1.0)
                    : 0;
  return from + along * share;
}

// The least move of the container, placed at `position`, that brings the point of the window within reach of the line,
// or back to as far off it as the container stands now: a camera that starts or was zoomed farther off is never pulled
// in by a move that does not ask for it, only kept from straying farther.
Vec2 ScalableView::towardsFocus(const PanFocus& focus, Vec2 position, Vec2 point) {
  const Node& container = getContainer();
  const Vec2 off = point - nearestOnFocus(focus, position - container.position(), point);
  const double distance = off.length();
  const double now = (point - nearestOnFocus(focus, {}, point)).length();
  const double reach = std::max(focus.reach * container.scale(), now);
  return distance > reach ? off * (1 - reach / distance) : Vec2{};
}

// A container that is too small keeps to the top right.
Vec2 ScalableView::clampedPosition(Vec2 position) {
  const Rect visible = visibleRect();
  Node& container = getContainer();
  if (const std::optional<PanFocus> focus = panFocus()) position += towardsFocus(*focus, position, visible.center());
  // The window stays covered first of all.
  const Size box = container.boundingBox().size();
  const Vec2 to_anchor{box.width * container.anchor().x, box.height * container.anchor().y};
  const Vec2 corner = position - to_anchor;
  return to_anchor + Vec2{std::max(std::min(corner.x, visible.x), visible.right() - box.width),
                          std::max(std::min(corner.y, visible.y), visible.top() - box.height)};
}

Vec2 ScalableView::moveDiffTest(Vec2 delta) {
  const Vec2 position = getContainer().position();
  return clampedPosition(position + delta) - position;
}

bool ScalableView::moveDiff(Vec2 delta, bool check_min) {
  const Vec2 step = moveDiffTest(delta);
  getContainer().setPosition(getContainer().position() + step);
  return !check_min || !isNegligible(step);
}

Vec2 ScalableView::diffToCenter(Vec2 container_point) {
  return visibleRect().center() - getContainer().transform().apply(container_point);
}

void ScalableView::pinch(const Touch& first, const Touch& second) {
  Node& container = getContainer();
  const Rect box = container.boundingBox();
  if (box.empty() || !container.parent()) return;
  const Vec2 middle = container.parent()->toLocal((first.location + second.location) / 2);
  const double before = distance(first.previous, second.previous);
  const double wanted = container.scale() * (before > 0 ? distance(first.location, second.location) / before : 1);
  const double covering = coveringScale();

  container.setAnchor({(middle.x - box.x) / box.width, (middle.y - box.y) / box.height});
  container.setScale(std::min(std::max({wanted, getScaleMin(), covering}), getScaleMax()));
  own_scale_.reset();
  container.setPosition(middle);  // the point between the fingers stays under them
  container.setPosition(clampedPosition(middle));
  is_moved_ = false;
  onZoomed();
}

void ScalableView::setFollowEnabled(bool enabled) {
  scroll_follow_ = enabled;
  if (!enabled) stopAutoScroll();
}

bool ScalableView::followScroll() {
  if (!scroll_follow_ || !is_moved_ || glide_ || isNegligible(scroll_distance_)) return false;
  glide_ = everyStep([this] { glide(); });
  return true;
}

void ScalableView::glide() {
  const bool moved = moveDiff(scroll_distance_, true);
  scroll_distance_ *= SCROLL_DEACCEL_RATE;
  if (!moved || isNegligible(scroll_distance_)) stopAutoScroll();
}

void ScalableView::stopAutoScroll() {
  if (const auto task = std::exchange(glide_, std::nullopt)) cancel(*task);
}

void ScalableView::autoMoveDiff(Vec2 delta, double time, Callback<> on_end) {
  stopAutoMoveDiff();
  stopAutoScroll();
  auto_diff_ = true;
  const auto arrive = [this, on_end = std::move(on_end)] {
    auto_diff_ = false;
    on_end();
  };
  const Vec2 target = clampedPosition(getContainer().position() + delta);
  getContainer().runAction(
      action::sequence({action::moveTo(time, target).eased(Ease::OUT, 3), action::call(*this, arrive)}),
      AUTO_SCROLL_ACTION_TAG);
}

void ScalableView::stopAutoMoveDiff() {
  if (std::exchange(auto_diff_, false)) getContainer().stopActionsByTag(AUTO_SCROLL_ACTION_TAG);
}

}  // namespace tarvo
