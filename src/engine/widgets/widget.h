// The base of all widgets: a node that can be pressed, and whose size is fixed or follows its content.
#pragma once

#include <functional>
#include <optional>

#include "engine/node.h"
#include "platform/input_event.h"

namespace tarvo {

class Text;
class Widget;

enum class ScrollDirection { VERTICAL, HORIZONTAL, BOTH };

// What the game lends to all widgets.
struct WidgetHooks {
  std::function<void()> play_click_sound;
  // Shows the text of a fixed-size Text named "scrollVText_..." or "scrollHText_..." in a scrolling child.
  std::function<void(Text&, ScrollDirection)> scroll_text;
};
WidgetHooks& widgetHooks();

// A touch that strays further from its start than the root of this is a drag, and no longer a click.
inline constexpr double CLICK_OFFSET_SQ = 15 * 15;
inline bool isDrag(const Touch& touch) { return distanceSquared(touch.start, touch.location) > CLICK_OFFSET_SQ; }

// State that a clone of its widget starts afresh.
template <class T>
struct NotCloned : T {
  NotCloned() = default;
  NotCloned(const NotCloned&) : T() {}
  void reset(T value) { T::operator=(std::move(value)); }
};

// A touch that began on a widget ends in ENDED if it is lifted there, else in CANCELLED.
struct TouchEvent {
  TouchPhase phase;
  Widget& target;
  const Touch& touch;
};

class Widget : public Node {
 public:
  // Fixes sides; one given as nothing follows the content. setSize() fixes both.
  void setFixedSize(std::optional<double> width, std::optional<double> height);
  void setWidth(double width) { setFixedSize(width, fixed_height_); }
  void setHeight(double height) { setFixedSize(fixed_width_, height); }
  std::optional<double> fixedWidth() const { return fixed_width_; }
  std::optional<double> fixedHeight() const { return fixed_height_; }

  // A widget has one touch callback; either call replaces it and switches touches on.
  Widget& onTouch(const Owner& owner, std::function<void(const TouchEvent&)> callback);
  Widget& onTap(const Owner& owner, std::function<void()> callback);
  bool hasTouchCallback() const { return static_cast<bool>(live_.callback); }

  bool isTouchEnabled() const { return touch_enabled_; }
  void setTouchEnabled(bool enabled);
  bool swallowsTouches() const { return swallows_touches_; }
  void setSwallowTouches(bool swallows);
  // A disabled widget takes no touches; a button also turns grey.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Whether a finger that is down lies on the widget.
  bool isHighlighted() const { return live_.highlighted; }

 protected:
  NodePtr copy() const override { return std::make_shared<Widget>(*this); }
  void onCloned(const Node& original) override;
  void onExit() override;
  void onSizeChanged() override;

  // The size that the content asks for, given the fixed sides.
  virtual Size measure() { return size(); }
  // Lays the content out in the size that came of it.
  virtual void arrange() {}
  // Measures and arranges again, after a change of the content.
  void updateSize();

  virtual void onStateChanged() {}  // enabled or highlighted
  virtual void onTouchEvent(const TouchEvent& event);
  virtual bool clicksAudibly() const { return false; }

 private:
  struct Live {
    Callback<const TouchEvent&> callback;
    TouchListener* listener = nullptr;
    std::optional<int> touch_id;
    bool highlighted = false;
    bool sizing = false;
    bool size_stale = false;
  };

  void updateListener();
  bool beginTouch(const Touch& touch);
  void moveTouch(const Touch& touch);
  void endTouch(const Touch& touch, bool lifted);
  void setHighlighted(bool highlighted);

  std::optional<double> fixed_width_;
  std::optional<double> fixed_height_;
  bool touch_enabled_ = false;
  bool swallows_touches_ = true;
  bool enabled_ = true;
  NotCloned<Live> live_;
};

}  // namespace tarvo
