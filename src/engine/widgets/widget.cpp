/*
 * Keeps a widget's size in step with its content and turns raw touches into highlights, events and
 * taps. Changes of the content or the fixed sides go to updateSize(), which repeats measure(),
 * setSize() and arrange() until the size settles or the passes run out. Touches come from one
 * listener, made when first needed, and pass through beginTouch(), moveTouch() and endTouch() to
 * onTouchEvent(), which runs the callback.
 */
#include "engine/widgets/widget.h"

#include "base/runtime.h"
#include "engine/widgets/placement.h"

namespace tarvo {
namespace {

// Sizes feed back (a narrower text is taller), but settle at once; the limit only stops a layout that never would.
constexpr int MAX_SIZING_PASSES = 4;

}  // namespace

WidgetHooks& widgetHooks() { return service<WidgetHooks>(); }

void Widget::setFixedSize(std::optional<double> width, std::optional<double> height) {
  if (width == fixed_width_ && height == fixed_height_) return;
  fixed_width_ = width;
  fixed_height_ = height;
  updateSize();
}

void Widget::updateSize() {
  live_.size_stale = true;
  // A call from within measure() or arrange() only leaves the mark, and the running loop makes
  // another pass for it.
  if (live_.sizing) return;
  live_.sizing = true;
  for (int pass = 0; pass < MAX_SIZING_PASSES && std::exchange(live_.size_stale, false); ++pass) {
    const Size natural = measure();
    setSize({fixed_width_.value_or(natural.width), fixed_height_.value_or(natural.height)});
    arrange();
  }
  live_.sizing = false;
}

void Widget::onSizeChanged() {
  for (const NodePtr& child : std::vector(children())) {
    const auto* placement = child->component<Placement>();
    if (placement && placement->x) placement->follow(*child, size());
  }
  // A size set from outside becomes fixed. During updateSize() it is the widget's own, and fixing
  // it would stop it from following the content.
  if (!live_.sizing) setFixedSize(width(), height());
}

Widget& Widget::onTouch(const Owner& owner, std::function<void(const TouchEvent&)> callback) {
  live_.callback = {owner, std::move(callback)};
  setTouchEnabled(true);
  return *this;
}

Widget& Widget::onTap(const Owner& owner, std::function<void()> callback) {
  return onTouch(owner, [callback = std::move(callback)](const TouchEvent& event) {
    if (event.phase == TouchPhase::ENDED) callback();
  });
}

void Widget::setTouchEnabled(bool enabled) {
  touch_enabled_ = enabled;
  updateListener();
}

void Widget::setSwallowTouches(bool swallows) {
  swallows_touches_ = swallows;
  updateListener();
}

void Widget::setEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) == enabled) return;
  updateListener();
  onStateChanged();
}

// Live starts empty in a clone, and the original's handlers hold the original's this, so a
// touchable clone needs its own listener.
void Widget::onCloned(const Node&) { updateListener(); }

void Widget::onExit() {
  // Forgetting the finger makes its later moves and its end count for nothing.
  live_.touch_id.reset();
  setHighlighted(false);
}

void Widget::updateListener() {
  if (!live_.listener) {
    if (!touch_enabled_) return;
    live_.listener = &addTouchListener(*this, {.began = [this](const Touch& touch) { return beginTouch(touch); },
                                               .moved = [this](const Touch& touch) { moveTouch(touch); },
                                               .ended = [this](const Touch& touch) { endTouch(touch, true); },
                                               .cancelled = [this](const Touch& touch) { endTouch(touch, false); }});
  }
  live_.listener->swallow = swallows_touches_;
  live_.listener->enabled = touch_enabled_ && enabled_;
  // Disabling during a press ends the highlight, so lifting the finger then gives CANCELLED
  // instead of a tap.
  if (!live_.listener->enabled) setHighlighted(false);
}

// The newest finger takes the widget over, so two fingers make one tap.
bool Widget::beginTouch(const Touch& touch) {
  live_.touch_id = touch.id;
  setHighlighted(true);
  onTouchEvent({TouchPhase::BEGAN, *this, touch});
  return true;
}

void Widget::moveTouch(const Touch& touch) {
  if (live_.touch_id != touch.id) return;
  setHighlighted(live_.listener->enabled && hitTest(touch.location));
  onTouchEvent({TouchPhase::MOVED, *this, touch});
}

void Widget::endTouch(const Touch& touch, bool lifted) {
  if (live_.touch_id != touch.id) return;
  live_.touch_id.reset();
  // Read before the highlight is cleared below: a finger that slid off lifts as CANCELLED, one
  // that slid back on as ENDED.
  const bool tapped = lifted && live_.highlighted;
  setHighlighted(false);
  onTouchEvent({tapped ? TouchPhase::ENDED : TouchPhase::CANCELLED, *this, touch});
}

void Widget::setHighlighted(bool highlighted) {
  if (std::exchange(live_.highlighted, highlighted) != highlighted) onStateChanged();
}

void Widget::onTouchEvent(const TouchEvent& event) {
  const bool clicks = event.phase == TouchPhase::ENDED && hasTouchCallback() && clicksAudibly();
  if (clicks && widgetHooks().play_click_sound) widgetHooks().play_click_sound();
  live_.callback(event);
}

}  // namespace tarvo
