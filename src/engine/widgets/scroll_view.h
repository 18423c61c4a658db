// A clipped window on larger content, moved by dragging, flicking and the mouse wheel.
#pragma once

#include <deque>

#include "engine/widgets/box.h"

namespace tarvo {

// SCROLLING: the player drags or the content glides. MOVING: the content moved, for whatever reason.
enum class ScrollEvent {
  SCROLL_TO_TOP,
  SCROLL_TO_BOTTOM,
  SCROLL_TO_LEFT,
  SCROLL_TO_RIGHT,
  SCROLLING,
  BOUNCE_TOP,
  BOUNCE_BOTTOM,
  BOUNCE_LEFT,
  BOUNCE_RIGHT,
  MOVING,
};

// What scrolls goes into `content()`. A drag that begins on a button in there takes the touch away from the button.
class ScrollView : public Panel {
 public:
  explicit ScrollView(ScrollDirection direction = ScrollDirection::VERTICAL, Size size = {});

  Box& content() const { return *live_.content; }
  // The content is never smaller than the view. When it grows or shrinks, its top left corner stays in place.
  void setContentSize(Size size);
  ScrollDirection direction() const { return direction_; }
  void setDirection(ScrollDirection direction);

  // How far the view is from the content's top left: x to the right, y downward, each from 0 to `maxScroll()`.
  Vec2 scroll() const { return scroll_; }
  Vec2 maxScroll() const;
  // Held within the range. Jumps unless given a time.
  void scrollTo(Vec2 scroll, double seconds = 0);
  void scrollToStart(double seconds = 0) { scrollTo({}, seconds); }
  void scrollToEnd(double seconds = 0) { scrollTo(maxScroll(), seconds); }
  // Brings a node of the content to the middle of the view, as far as the range allows.
  void scrollToNode(const Node& node, double seconds = 0);
  void stopScrolling();

  // The same as the position of the content's bottom left corner, from `minContentOffset()` up to (0, 0).
  Vec2 contentOffset() const { return {-scroll_.x, scroll_.y - maxScroll().y}; }
  Vec2 minContentOffset() const { return -maxScroll(); }
  void setContentOffset(Vec2 offset, double seconds = 0) { scrollTo({-offset.x, offset.y + maxScroll().y}, seconds); }

  bool isTouched() const { return live_.touch_id.has_value(); }
  bool isDragging() const { return live_.dragging; }
  bool isMoving() const { return live_.dragging || live_.trip || live_.velocity != Vec2{}; }

  // Whether the content can be pulled past its ends, glides on after a flick, and shows where it is while it moves.
  void setBounceEnabled(bool bounces) { bounces_ = bounces; }
  void setGlideEnabled(bool glides) { glides_ = glides; }
  void setScrollBarEnabled(bool shown) { has_scroll_bar_ = shown; }

  ScrollView& onScroll(const Owner& owner, std::function<void(ScrollEvent)> callback);

 protected:
  NodePtr copy() const override { return std::make_shared<ScrollView>(*this); }
  void onCloned(const Node& original) override;
  void onChildrenChanged() override;
  void onExit() override;
  void arrange() override;
  void update(double dt) override;
  void drawTree(Renderer& renderer) override;

  // For subclasses. A press that never became a drag is a tap; velocities are in points of scroll a second.
  virtual void onPressed(const Touch& /*touch*/) {}
  virtual void onTapped(const Touch& /*touch*/) {}
  virtual void onReleased(Vec2 velocity);
  virtual bool onWheel(Vec2 notches);
  virtual void onMoved() {}
  // The nearest scroll within the range. A view that finds its ends as it goes has a range of its own.
  virtual Vec2 clamped(Vec2 scroll) const;
  virtual bool canScroll() const { return alongAxes(maxScroll()) != Vec2{}; }
  // Not held within the range, and stops nothing.
  void moveTo(Vec2 scroll);
  // One step of a drag, in points of scroll. Past an end the content follows the finger only in part.
  virtual void dragBy(Vec2 step);
  bool bounces() const { return bounces_; }
  double along(Vec2 vector) const { return direction_ == ScrollDirection::VERTICAL ? vector.y : vector.x; }
  Vec2 onAxis(double distance) const {
    return direction_ == ScrollDirection::VERTICAL ? Vec2{0, distance} : Vec2{distance, 0};
  }

 private:
  struct Trip {
    Vec2 from;
    Vec2 to;
    double seconds = 0;
    double elapsed = 0;
  };
  struct Sample {
    double time;
    Vec2 scroll;
  };
  struct Live {
    Box* content = nullptr;
    Node* catcher = nullptr;
    TouchListener* listener = nullptr;
    Callback<ScrollEvent> callback;
    std::optional<int> touch_id;
    bool dragging = false;
    bool caught_moving = false;
    std::deque<Sample> samples;
    Vec2 velocity;
    std::optional<Trip> trip;
    double bar_seconds = 0;  // until the scroll bar has faded
  };

  void listen();
  bool beginDrag(const Touch& touch);
  void moveDrag(const Touch& touch);
  void endDrag(const Touch& touch, bool lifted);
  bool wantsDrag(Vec2 travel) const;
  Vec2 releaseVelocity() const;
  void glide(double dt);
  void travel(double dt);
  void reportEdges(Vec2 before);
  Vec2 alongAxes(Vec2 vector) const;
  void drawScrollBar(Renderer& renderer) const;

  ScrollDirection direction_;
  Size content_size_;
  Vec2 scroll_;
  bool bounces_ = true;
  bool glides_ = true;
  bool has_scroll_bar_ = true;
  NotCloned<Live> live_;
};

}  // namespace tarvo
