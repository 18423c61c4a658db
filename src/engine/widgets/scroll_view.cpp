#include "engine/widgets/scroll_view.h"

#include <limits>

#include "base/scheduler.h"
#include "engine/input.h"
#include "engine/renderer.h"

namespace tarvo {
namespace {

constexpr std::string_view CONTENT_NAME = "__content";
constexpr std::string_view CATCHER_NAME = "__catcher";

constexpr double OVERSCROLL_GRIP = 0.4;  // of the finger's travel, beyond an end
constexpr double GLIDE_FRICTION = 3.5;   // the speed falls by e in 1 / this seconds
constexpr double OVERSCROLL_FRICTION = 40;
constexpr double MAX_SPEED = 5000;
constexpr double REST_SPEED = 20;
constexpr double TAP_THROUGH_SPEED = 120;  // a touch on faster content only stops it
constexpr double FLICK_WINDOW = 0.1;       // seconds of the drag that decide the speed
constexpr double BOUNCE_SECONDS = 0.3;
constexpr double WHEEL_STEP = 90;
constexpr double WHEEL_SECONDS = 0.15;
constexpr double BAR_SECONDS = 0.9;
constexpr double BAR_WIDTH = 4;

}  // namespace

ScrollView::ScrollView(ScrollDirection direction, Size size) : Panel(size), direction_(direction) {
  setClipsChildren(true);
  setTouchEnabled(true);
  auto catcher = makeNode();
  catcher->setName(std::string(CATCHER_NAME));
  addChild(catcher, std::numeric_limits<int>::max());
  add<Box>().setName(std::string(CONTENT_NAME));
  listen();
}

void ScrollView::onCloned(const Node& original) {
  Panel::onCloned(original);
  listen();
}

// The catcher lies in front of the content, so it sees every touch before a child can swallow it.
void ScrollView::listen() {
  live_.content = child<Box>(CONTENT_NAME);
  live_.catcher = child(CATCHER_NAME);
  live_.listener = &live_.catcher->addTouchListener(
      *this, {.began = [this](const Touch& touch) { return beginDrag(touch); },
              .moved = [this](const Touch& touch) { moveDrag(touch); },
              .ended = [this](const Touch& touch) { endDrag(touch, true); },
              .cancelled = [this](const Touch& touch) { endDrag(touch, false); },
              .wheel = [this](Vec2 notches) { return isTouchEnabled() && onWheel(notches); },
              .swallow = false});
  updateSize();
}

ScrollView& ScrollView::onScroll(const Owner& owner, std::function<void(ScrollEvent)> callback) {
  live_.callback = {owner, std::move(callback)};
  return *this;
}

void ScrollView::setContentSize(Size size) {
  content_size_ = size;
  updateSize();
}

void ScrollView::setDirection(ScrollDirection direction) {
  direction_ = direction;
  updateSize();
}

void ScrollView::arrange() {
  if (!live_.content) return;
  live_.catcher->setSize(size());
  const Size least{std::max(width(), content_size_.width), std::max(height(), content_size_.height)};
  content().setFixedSize(direction_ == ScrollDirection::VERTICAL ? std::optional(least.width) : std::nullopt,
                         direction_ == ScrollDirection::HORIZONTAL ? std::optional(least.height) : std::nullopt);
  content().setMinSize(least);
  onChildrenChanged();
}

void ScrollView::onChildrenChanged() {
  if (live_.content) moveTo(isMoving() ? scroll_ : clamped(scroll_));
}

void ScrollView::onExit() {
  Panel::onExit();
  live_.touch_id.reset();
  live_.dragging = false;
}

Vec2 ScrollView::maxScroll() const {
  return {std::max(0.0, content().width() - width()), std::max(0.0, content().height() - height())};
}

Vec2 ScrollView::alongAxes(Vec2 vector) const {
  return {direction_ == ScrollDirection::VERTICAL ? 0 : vector.x,
          direction_ == ScrollDirection::HORIZONTAL ? 0 : vector.y};
}

Vec2 ScrollView::clamped(Vec2 scroll) const {
  const Vec2 limit = maxScroll();
  return {std::clamp(scroll.x, 0.0, limit.x), std::clamp(scroll.y, 0.0, limit.y)};
}

void ScrollView::scrollTo(Vec2 scroll, double seconds) {
  stopScrolling();
  if (seconds <= 0) return moveTo(clamped(scroll));
  live_.trip = Trip{scroll_, clamped(scroll), seconds};
  setUpdating(true);
}

void ScrollView::scrollToNode(const Node& node, double seconds) {
  Vec2 middle = node.center();
  for (const Node* step = &node; step && step != live_.content; step = step->parent()) {
    middle = step->transform().apply(middle);
  }
  scrollTo(alongAxes(Vec2{middle.x, content().height() - middle.y} - center()), seconds);
}

void ScrollView::stopScrolling() {
  live_.trip.reset();
  live_.velocity = {};
}

void ScrollView::moveTo(Vec2 scroll) {
  const Vec2 before = std::exchange(scroll_, scroll);
  if (before == scroll && content().position() == contentOffset()) return;
  content().setPosition(contentOffset());
  onMoved();
  live_.callback(ScrollEvent::MOVING);
  if (before == scroll) return;
  if (isMoving()) {
    live_.bar_seconds = BAR_SECONDS;
    setUpdating(true);
    live_.callback(ScrollEvent::SCROLLING);
  }
  reportEdges(before);
}

void ScrollView::reportEdges(Vec2 before) {
  using enum ScrollEvent;
  const Vec2 now = scroll_;
  const Vec2 limit = maxScroll();
  const auto report = [this](double was_inside, double is_inside, ScrollEvent reached, ScrollEvent passed) {
    if (was_inside > 0 && is_inside <= 0) live_.callback(reached);
    if (was_inside >= 0 && is_inside < 0) live_.callback(passed);
  };
  report(before.y, now.y, SCROLL_TO_TOP, BOUNCE_TOP);
  report(limit.y - before.y, limit.y - now.y, SCROLL_TO_BOTTOM, BOUNCE_BOTTOM);
  report(before.x, now.x, SCROLL_TO_LEFT, BOUNCE_LEFT);
  report(limit.x - before.x, limit.x - now.x, SCROLL_TO_RIGHT, BOUNCE_RIGHT);
}

bool ScrollView::beginDrag(const Touch& touch) {
  if (!isTouchEnabled() || !isEnabled() || (live_.touch_id && live_.touch_id != touch.id)) return false;
  live_.touch_id = touch.id;
  live_.caught_moving = live_.velocity.length() > TAP_THROUGH_SPEED;
  live_.listener->swallow = live_.caught_moving;
  live_.samples.clear();
  stopScrolling();
  // Of two nested views that go the same way, the inner one scrolls.
  for (auto* outer = ancestor<ScrollView>(); outer && canScroll(); outer = outer->ancestor<ScrollView>()) {
    if (outer->direction_ == direction_) outer->endDrag(touch, false);
  }
  if (!live_.caught_moving) onPressed(touch);
  return true;
}

bool ScrollView::wantsDrag(Vec2 travel) const {
  if (direction_ == ScrollDirection::BOTH) return true;
  return (std::abs(travel.x) > std::abs(travel.y)) == (direction_ == ScrollDirection::HORIZONTAL);
}

void ScrollView::moveDrag(const Touch& touch) {
  if (live_.touch_id != touch.id) return;
  if (!live_.dragging) {
    if (!isDrag(touch) || !wantsDrag(toLocal(touch.location) - toLocal(touch.start))) return;
    live_.dragging = true;
    input().captureTouch(touch.id, *live_.catcher);
  }
  const Vec2 finger = toLocal(touch.location) - toLocal(touch.previous);
  dragBy(alongAxes({-finger.x, finger.y}));

  const double now = scheduler().now();
  live_.samples.push_back({now, scroll_});
  while (now - live_.samples.front().time > FLICK_WINDOW) live_.samples.pop_front();
}

void ScrollView::dragBy(Vec2 step) {
  const Vec2 free = scroll_ + step;
  const Vec2 held = clamped(free);
  const Vec2 beyond_before = scroll_ - clamped(scroll_);
  const Vec2 beyond = beyond_before + (free - held - beyond_before) * OVERSCROLL_GRIP;
  moveTo(bounces_ && free != held ? held + beyond : held);
}

Vec2 ScrollView::releaseVelocity() const {
  if (live_.samples.empty()) return {};
  const double now = scheduler().now();
  const double seconds = now - live_.samples.front().time;
  if (seconds <= 0 || now - live_.samples.back().time > FLICK_WINDOW) return {};
  const Vec2 velocity = (scroll_ - live_.samples.front().scroll) / seconds;
  return velocity.normalized() * std::min(velocity.length(), MAX_SPEED);
}

void ScrollView::endDrag(const Touch& touch, bool lifted) {
  if (live_.touch_id != touch.id) return;
  live_.touch_id.reset();
  live_.listener->swallow = false;
  const bool dragged = std::exchange(live_.dragging, false);
  onReleased(dragged && lifted ? releaseVelocity() : Vec2{});
  if (lifted && !dragged && !live_.caught_moving && !isDrag(touch)) onTapped(touch);
}

void ScrollView::onReleased(Vec2 velocity) {
  if (clamped(scroll_) != scroll_) return scrollTo(scroll_, BOUNCE_SECONDS);
  if (!glides_ || velocity == Vec2{}) return;
  live_.velocity = velocity;
  setUpdating(true);
}

bool ScrollView::onWheel(Vec2 notches) {
  if (!canScroll()) return false;
  const Vec2 turn =
      direction_ == ScrollDirection::HORIZONTAL ? Vec2{notches.x - notches.y, 0} : alongAxes({notches.x, -notches.y});
  scrollTo((live_.trip ? live_.trip->to : scroll_) + turn * WHEEL_STEP, WHEEL_SECONDS);
  return true;
}

void ScrollView::update(double dt) {
  if (live_.trip) {
    travel(dt);
  } else if (live_.velocity != Vec2{}) {
    glide(dt);
  } else if (!live_.dragging) {
    live_.bar_seconds = std::max(0.0, live_.bar_seconds - dt);
    if (live_.bar_seconds == 0) setUpdating(false);
  }
}

void ScrollView::travel(double dt) {
  Trip& trip = *live_.trip;
  trip.elapsed += dt;
  const Vec2 goal = clamped(trip.to);  // the content may have shrunk on the way
  if (trip.elapsed < trip.seconds) {
    return moveTo(lerp(trip.from, goal, applyEase(Ease::OUT, trip.elapsed / trip.seconds, 3)));
  }
  live_.trip.reset();
  moveTo(goal);
}

void ScrollView::glide(double dt) {
  const Vec2 free = scroll_ + live_.velocity * dt;
  const bool outside = clamped(free) != free;
  live_.velocity *= std::exp(-(outside ? OVERSCROLL_FRICTION : GLIDE_FRICTION) * dt);
  if (live_.velocity.length() < REST_SPEED || (outside && !bounces_)) live_.velocity = {};
  moveTo(bounces_ ? free : clamped(free));
  if (!isMoving() && clamped(scroll_) != scroll_) scrollTo(scroll_, BOUNCE_SECONDS);
}

void ScrollView::drawTree(Renderer& renderer) {
  Panel::drawTree(renderer);
  if (has_scroll_bar_ && live_.bar_seconds > 0) drawScrollBar(renderer);
}

void ScrollView::drawScrollBar(Renderer& renderer) const {
  const Color color = colors::WHITE.withAlpha(static_cast<std::uint8_t>(110 * std::min(1.0, live_.bar_seconds / 0.3)));
  const Vec2 at = clamped(scroll_);
  if (maxScroll().y > 0) {
    const double share = height() / content().height();
    const Rect bar{width() - 2 * BAR_WIDTH, (maxScroll().y - at.y) * share, BAR_WIDTH, height() * share};
    renderer.drawRect(bar, color, color);
  }
  if (maxScroll().x > 0) {
    const double share = width() / content().width();
    renderer.drawRect({at.x * share, BAR_WIDTH, width() * share, BAR_WIDTH}, color, color);
  }
}

}  // namespace tarvo
