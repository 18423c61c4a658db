// Plays a layout's animations on one instance of it.
#pragma once

#include <map>
#include <memory>

#include "engine/layout/animation.h"
#include "engine/node.h"

namespace tarvo {

// It advances as a timer of its node: only on screen, and not while the node is paused. Removing the node stops it.
// Starting an animation puts back whatever the one before it changed, so lay a layout out as it looks when finished.
// Callbacks may start another animation or remove the node.
class Timeline : public Component {
 public:
  static constexpr double FRAME_RATE = 60;

  Timeline(Node& node, std::shared_ptr<const AnimationSet> animations);
  ~Timeline() override;
  std::unique_ptr<Component> cloneFor(Node& clone) const override;

  // Stops, and goes on with other animations.
  void setAnimations(std::shared_ptr<const AnimationSet> animations);
  // Null for an unknown name.
  const Animation* animation(std::string_view name) const { return animations_->find(name); }
  bool hasAnimations() const { return !animations_->animations.empty(); }
  bool hasEvent(std::string_view name) const;

  // An unknown name is an error. Played once, an animation stays on its last frame.
  void play(std::string_view name, bool loop = false);
  // Plays once, with `on_end` as that name's end callback.
  void play(std::string_view name, const Owner& owner, std::function<void()> on_end);
  void playFrames(int first, int last, bool loop = false);
  void pause();
  void resume();
  bool isPlaying() const { return playing_; }
  // Empty before the first play, and after playFrames().
  const std::string& currentAnimation() const { return name_; }

  // Frames count through all the layout's animations. Seeking fires no events for the frames that it skips.
  int currentFrame() const { return static_cast<int>(frame_); }
  void setCurrentFrame(int frame);
  void gotoFrameAndPause(int frame);
  // Holds an animation's first or last frame.
  void gotoStart(std::string_view name);
  void gotoEnd(std::string_view name);

  // 1 is the authored rate.
  double timeSpeed() const { return speed_; }
  void setTimeSpeed(double speed) { speed_ = std::max(0.0, speed); }

  // Each of these replaces the earlier callback for that name; a name that the layout lacks is an error.
  void onEnd(std::string_view animation, const Owner& owner, std::function<void()> callback);  // every cycle
  void onEvent(std::string_view event, const Owner& owner, std::function<void()> callback);
  // Hears all frame events, before the callback for their name.
  void onAnyEvent(const Owner& owner, std::function<void(const std::string& event)> callback);

 protected:
  const std::shared_ptr<const AnimationSet>& animations() const { return animations_; }

 private:
  struct Target;
  using Callbacks = std::map<std::string, Callback<>, std::less<>>;

  const Animation* expect(std::string_view name) const;
  void step(double dt);
  bool advanceTo(double frame);
  // Puts the nodes where the play head is; `playing` on, as it plays on, which moves stepped tracks only on the beat.
  void show(bool playing = false);
  void enter(const Animation* animation);
  static void call(const Callbacks& callbacks, std::string_view name);

  Node& node_;
  std::shared_ptr<const AnimationSet> animations_;
  const Animation* shown_ = nullptr;
  std::vector<Target> targets_;  // of `shown_`

  std::string name_;
  int first_ = 0;
  int last_ = 0;
  double frame_ = 0;
  int next_event_frame_ = 0;  // events before this frame have fired
  double speed_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  unsigned seeks_ = 0;  // tells a step that a callback has moved the play head
  std::optional<Node::TaskId> task_;

  Callbacks on_end_;
  Callbacks on_event_;
  Callback<const std::string&> on_any_event_;
};

}  // namespace tarvo
