// The running scene, the mapping of design points to the window, and the frame. It has no clock of its own: the main
// loop steps it by real time, the driver and tests by any time they like.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/signal.h"
#include "engine/node.h"
#include "platform/input_event.h"

namespace tarvo {

struct DrawList;

enum class FitPolicy {
  SHOW_ALL,      // the whole design area, with bars where the ratios differ
  FIXED_WIDTH,   // the design width; the height follows the frame
  FIXED_HEIGHT,  // the design height; the width follows the frame
};

class Director {
 public:
  using FitRule = std::function<FitPolicy(Size frame)>;

  Director();
  ~Director();

  // Any node can be a scene; it is given the visible size. The old one is removed at once, and null leaves none.
  void runScene(NodePtr scene);
  Node* runningScene() const { return scene_.get(); }
  // Drawn over every scene, and kept when scenes change.
  Node& overlay() const { return *overlay_; }
  // The parent of the scene and the overlay. Its space is world space, with its origin at the visible bottom left.
  Node& root() const { return *root_; }

  // The rule is asked again whenever the frame changes size.
  void setDesignResolution(Size design, FitRule rule);
  Size designSize() const { return design_size_; }
  Size visibleSize() const { return visible_size_; }
  // The window's drawable area, in pixels.
  Size frameSize() const { return frame_size_; }
  void setFrameSize(Size frame);
  double pixelsPerPoint() const { return pixels_per_point_; }
  Vec2 pixelToWorld(Vec2 pixel) const;

  double frameInterval() const { return frame_interval_; }
  void setFrameInterval(double seconds) { frame_interval_ = seconds; }
  // Speeds up or slows down all timers and actions.
  double timeScale() const;
  void setTimeScale(double scale);

  // One frame: actions and updates, then the scheduler's timers, then the release of what was removed.
  void step(double dt);
  // Steps by the frame interval until that much unscaled time has passed.
  void advance(double seconds);
  void handle(const InputEvent& event);
  // Records the frame's drawing; needs no window. The list is valid until the next call.
  const DrawList& draw();
  // Whether no node has an action or an update to run: what is drawn changes only by input or by a timer.
  bool isStill() const { return ticking_.empty(); }
  // Whether the frame being stepped is the first of a beat. Slow loops move only on the beat, so that those of a
  // screen change what is drawn in the same frames: a software rasteriser then draws again the area that they share
  // once, not once for each.
  static constexpr double BEATS_A_SECOND = 20;
  bool isOnBeat() const { return on_beat_; }

  // Asks the main loop to end.
  void quit() { quitting_ = true; }
  bool isQuitting() const { return quitting_; }
  bool isInBackground() const { return in_background_; }

  Signal<> resized;  // the visible size changed
  Signal<> entered_background;
  Signal<> entering_foreground;

 private:
  friend class Node;

  void fit();
  Rect viewport() const;
  void setInBackground(bool in_background);
  void tickNodes(double dt);

  NodePtr root_;
  NodePtr overlay_;
  NodePtr scene_;
  std::vector<std::weak_ptr<Node>> ticking_;
  std::unique_ptr<Renderer> renderer_;

  Size design_size_{1200, 720};
  Size frame_size_ = design_size_;
  Size visible_size_ = design_size_;
  FitRule fit_rule_;
  double pixels_per_point_ = 1;
  double frame_interval_ = 1.0 / 60;
  double played_ = 0;  // of scaled time
  bool on_beat_ = false;
  bool in_background_ = false;
  bool quitting_ = false;
};

Director& director();

}  // namespace tarvo
