// A layout that is shown for its animations: a decoration, a one-shot effect, a shimmer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/layout/timeline.h"
#include "ui/node_helpers.h"

namespace tarvo {

class TimelineNode : public Node {
 public:
  static constexpr double TIME_SPEED_BASE = Timeline::FRAME_RATE;
  using Handler = std::function<void(TimelineNode&)>;

  struct Repeat {
    int rounds = 1;
    Callback<> on_finish;               // at each rest
    std::optional<int> rest_frame;      // by default the animation's last
    bool auto_hide = false;             // while it rests
    std::optional<double> delay_again;  // seconds of rest before it all starts again; by default it never does
  };

  // Loads the layout as its child. Speeds are in frames a second.
  static TimelineNode& create(Node& parent, Vec2 position, std::string_view layout,
                              std::optional<double> frame_speed = std::nullopt);
  // Animates a node that is on a screen already with that layout's animations; `holder` keeps the timeline node.
  static TimelineNode& createWithParentNode(Node& holder, Node& node, std::string_view layout,
                                            std::optional<double> frame_speed = std::nullopt);

  TimelineNode(NodePtr node, std::optional<double> frame_speed);

  Node& node() const { return *node_; }
  Timeline& timeline() const;
  template <class T = Node>
  T* findChildByName(std::string_view name) const {
    return utils::seekChildByName<T>(node_.get(), name);
  }

  // The handler runs at the end of every cycle.
  void play(std::string_view animation, bool loop = false);
  void play(std::string_view animation, bool loop, const Owner& owner, Handler each_cycle);
  // Begins at a random frame, so that copies do not move in step.
  void playAndRandomStart(std::string_view animation, bool loop);
  void playAndRandomStart(std::string_view animation, bool loop, const Owner& owner, Handler each_cycle);
  void playAndRepeat(std::string_view animation, Repeat repeat);
  // Plays once and then leaves the screen.
  void playAndRemove(std::string_view animation = "action");

  // Holds the layout's first frame.
  void stop();
  void stopAndHide();
  // False for an unknown name.
  bool gotoAnimationEndFrame(std::string_view animation);
  void onFrameEvent(std::string_view event, const Owner& owner, Handler handler);

 private:
  void start(std::string_view animation, bool loop, std::function<void()> on_end);
  void endRound();
  void cancelReplay();

  NodePtr node_;
  Repeat repeat_;
  std::string repeated_animation_;
  int rounds_done_ = 0;
  std::optional<TaskId> replay_;
};

}  // namespace tarvo
