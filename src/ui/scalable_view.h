// The base of screens whose content is larger than the window: one finger pans it, two (or the mouse wheel) zoom it.
#pragma once

#include <optional>
#include <span>

#include "ui/view_base.h"

namespace tarvo {

// Use it as `View<Args, ScalableView>`. The container always covers the window. It hears the touches that no widget
// swallows, so the layout's root must not take touches.
class ScalableView : public ViewBase {
 public:
  static constexpr double SCROLL_DEACCEL_RATE = 0.8;  // of the glide's step, each UI step
  static constexpr Vec2 SCROLL_DISTANCE_MIN{1, 1};
  static constexpr int AUTO_SCROLL_ACTION_TAG = 657930;

  using Touches = std::span<const Touch>;

  // The node that moves. A pinch changes its anchor, so go by its bounding box rather than its position.
  virtual Node& getContainer() = 0;
  virtual double getScaleMax() const = 0;
  virtual double getScaleMin() const = 0;

  void setScalable(bool scalable) { scalable_ = scalable; }
  void setMovable(bool movable) { movable_ = movable; }
  // Whether a released pan glides on.
  void setFollowEnabled(bool enabled);

  // Every step of a pan or glide comes through here. With `check_min`, false when it moved less than a point.
  virtual bool moveDiff(Vec2 delta, bool check_min = false);
  // How far moveDiff would get.
  Vec2 moveDiffTest(Vec2 delta);
  // An eased move, which a touch or the next one stops without its callback.
  void autoMoveDiff(Vec2 delta, double time = 0.2, Callback<> on_end = {});
  void stopAutoMoveDiff();
  // The delta that brings a point of the container to the middle of the window.
  Vec2 diffToCenter(Vec2 container_point);

  // False when no glide starts.
  bool followScroll();
  void stopAutoScroll();
  bool isFollowing() const { return glide_.has_value(); }

  // The zoom that the player pinched or the view chose. A window too flat or too wide for the container at that zoom
  // shows it larger, for as long as the window keeps that shape; what a view keeps for next time is this one.
  double ownScale() { return own_scale_.value_or(getContainer().scale()); }

 protected:
  // The least scale at which the container fills the window, so that nothing beyond it shows.
  double coveringScale();
  // The view's own zoom is `scale`, though it shows the container larger where the window needs it.
  void setOwnScale(double scale) { own_scale_ = scale; }
  // Shows the container at the own zoom, or at the least that covers the window, and within its bounds.
  void fitToWindow();
  // A line of the container that the window's middle keeps near, if any: a pan stops `reach` points off it.
  struct PanFocus {
    Vec2 from;
    Vec2 to;
    double reach = 0;
  };
  virtual std::optional<PanFocus> panFocus() { return std::nullopt; }
  // An override passes on the touches that it does not use.
  virtual void onTouchesBegan(Touches touches);
  virtual void onTouchesMoved(Touches touches);
  virtual void onTouchesEnd(Touches touches);
  virtual void onTouchesCancelled(Touches touches);
  // After each step of a pinch, which does not go through moveDiff.
  virtual void onZoomed() {}

  void onEnter() override;
  void onExit() override;
  void onSizeChanged() override;

 private:
  void bindingTouchesEvent();
  Rect visibleRect();
  Vec2 clampedPosition(Vec2 position);
  Vec2 nearestOnFocus(const PanFocus& focus, Vec2 moved, Vec2 point);
  Vec2 towardsFocus(const PanFocus& focus, Vec2 position, Vec2 point);
  void pinch(const Touch& first, const Touch& second);
  void glide();

  bool scalable_ = true;
  bool movable_ = true;
  bool scroll_follow_ = true;
  bool is_moved_ = false;  // the last step was a pan, not a pinch
  bool auto_diff_ = false;
  Vec2 scroll_distance_;
  std::optional<double> own_scale_;  // while the container is shown at another to cover the window
  std::optional<TaskId> glide_;
  Owner listener_;
};

}  // namespace tarvo
