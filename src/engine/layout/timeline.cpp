/*
 * Moves a play head over a layout's frames and writes the track values of the animation under it
 * to the nodes. A play call sets the frame range, seeks to its start and starts a timer. On each
 * tick step() turns time into frames, and advanceTo() goes there, firing events and calling
 * show(). When the play head reaches another animation, enter() restores the old nodes and
 * collects the new ones. Callbacks can seek, pause or replace the animations in the middle of a
 * step, so seeks_ and playing_ are checked again after them.
 */
#include "engine/layout/timeline.h"

#include "base/log.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/widgets/loading_bar.h"

namespace tarvo {
namespace {

constexpr double FRAME_EPSILON = 1e-6;  // sixty steps of 1/60 s are to reach frame 60

// Gives the value that restore() later writes back, so it must cover the same channels as write().
// A node that cannot hold the channel gives a default keyframe, and write() skips such a node.
Keyframe read(Node& node, Channel channel) {
  switch (channel) {
    case Channel::X:
      return {.number = node.position().x};
    case Channel::Y:
      return {.number = node.position().y};
    case Channel::ROTATION:
      return {.number = node.rotation()};
    case Channel::SCALE_X:
      return {.number = node.scaleX()};
    case Channel::SCALE_Y:
      return {.number = node.scaleY()};
    case Channel::OPACITY:
      return {.number = static_cast<double>(node.opacity())};
    case Channel::TINT:
      return {.color = node.color()};
    case Channel::VISIBLE:
      return {.number = node.isVisible() ? 1.0 : 0.0};
    case Channel::Z:
      return {.number = static_cast<double>(node.zOrder())};
    case Channel::IMAGE:
      if (auto* sprite = dynamic_cast<Sprite*>(&node)) return {.image = sprite->picturePath()};
      if (auto* panel = dynamic_cast<Panel*>(&node)) return {.image = panel->imagePath()};
      break;
    case Channel::PERCENT:
      if (auto* bar = dynamic_cast<LoadingBar*>(&node)) return {.number = bar->percent()};
      if (auto* dial = dynamic_cast<RadialProgress*>(&node)) return {.number = dial->percent()};
      break;
  }
  return {};
}

void write(Node& node, Channel channel, const Keyframe& value) {
  switch (channel) {
    case Channel::X:
      return node.setPositionX(value.number);
    case Channel::Y:
      return node.setPositionY(value.number);
    case Channel::ROTATION:
      return node.setRotation(value.number);
    case Channel::SCALE_X:
      return node.setScaleX(value.number);
    case Channel::SCALE_Y:
      return node.setScaleY(value.number);
    case Channel::OPACITY:
      return node.setOpacity(static_cast<int>(std::clamp(std::round(value.number), 0.0, 255.0)));
    case Channel::TINT:
      return node.setColor(value.color);
    case Channel::VISIBLE:
      return node.setVisible(value.number != 0);
    case Channel::Z:
      // Limited before the cast, since converting a double that int cannot hold is undefined.
      return node.setZOrder(static_cast<int>(std::clamp(value.number, -1e6, 1e6)));
    case Channel::IMAGE:
      // Runs on every frame shown, so the sprite's picture is replaced only when it differs.
      if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->picturePath() != value.image) {
        sprite->replacePicture(value.image);
      }
      if (auto* panel = dynamic_cast<Panel*>(&node)) panel->setImage(value.image);
      return;
    case Channel::PERCENT:
      if (auto* bar = dynamic_cast<LoadingBar*>(&node)) bar->setPercent(value.number);
      if (auto* dial = dynamic_cast<RadialProgress*>(&node)) dial->setPercent(value.number);
      return;
  }
}

// Keyframes of these channels add to the rest value: a node resting at x = 100 with a key of 20 is
// shown at 120.
bool isOffset(Channel channel) {
  return channel == Channel::X || channel == Channel::Y || channel == Channel::ROTATION;
}
// These multiply it: a rest scale of 0.5 with a key of 2 gives 1. On the remaining channels the
// keyframe replaces the value.
bool isFactor(Channel channel) { return channel == Channel::SCALE_X || channel == Channel::SCALE_Y; }

}  // namespace

// One track on one node.
struct Timeline::Target {
  std::weak_ptr<Node> node;
  // Points into the animation set, so targets must be dropped before the set is let go.
  const Track* track;
  // In frames, with the stagger of the nodes before this one included.
  double delay;
  Keyframe rest;   // the node's own value
  double written;  // if the node no longer has this, code or a container has given it a new rest

  // Suppose x rests at 100 and was written as 120. If code then moves the node to 300, the rest
  // becomes 300 and a key of 20 shows it at 320. Channels that are neither offset nor factor keep
  // the rest they started with.
  void noteOutsideChange(Node& target) {
    if (!isOffset(track->channel) && !isFactor(track->channel)) return;
    if (const double now = read(target, track->channel).number; now != written) rest.number = now;
  }

  // A stepped track that plays on moves only on the beat.
  void show(Node& target, double frame, bool playing) {
    if (playing && track->step > 0 && !director().isOnBeat()) return;
    // Has to compare with the previous `written` before that is overwritten below.
    noteOutsideChange(target);
    Keyframe value = track->valueAt(frame - delay);
    if (isOffset(track->channel)) value.number += rest.number;
    if (isFactor(track->channel)) value.number *= rest.number;
    written = value.number;
    write(target, track->channel, value);
  }

  // Checks for outside changes first, so a position that code has set in the meantime survives the
  // end of the animation.
  void restore(Node& target) {
    noteOutsideChange(target);
    write(target, track->channel, rest);
  }
};

Timeline::Timeline(Node& node, std::shared_ptr<const AnimationSet> animations)
    : node_(node), animations_(std::move(animations)) {}

Timeline::~Timeline() = default;

// The clone shares the animations and the speed, but starts stopped at frame 0 and without
// callbacks.
std::unique_ptr<Component> Timeline::cloneFor(Node& clone) const {
  auto timeline = std::make_unique<Timeline>(clone, animations_);
  timeline->speed_ = speed_;
  return timeline;
}

void Timeline::setAnimations(std::shared_ptr<const AnimationSet> animations) {
  pause();
  // Must happen while the old set is still held, because shown_ and the targets point into it.
  enter(nullptr);
  animations_ = std::move(animations);
  name_.clear();
  // An empty range makes resume() do nothing until the next play.
  frame_ = first_ = last_ = next_event_frame_ = 0;
  ++seeks_;
}

bool Timeline::hasEvent(std::string_view name) const {
  return std::ranges::any_of(animations_->animations, [name](const Animation& animation) {
    return std::ranges::count(animation.events, name, &FrameEvent::name) > 0;
  });
}

const Animation* Timeline::expect(std::string_view name) const {
  const Animation* found = animation(name);
  if (!found) logError("{} has no animation \"{}\"", animations_->source, name);
  return found;
}

void Timeline::play(std::string_view name, bool loop) {
  const Animation* found = expect(name);
  if (!found) return;
  playFrames(found->first, found->last, loop);
  // Set after playFrames(), which clears it. `name` may be a view of name_ itself, so the
  // animation's own copy is used.
  name_ = found->name;
}

void Timeline::play(std::string_view name, const Owner& owner, std::function<void()> on_end) {
  // An unknown name is skipped here, so that only play() below reports it.
  if (animation(name)) onEnd(name, owner, std::move(on_end));
  play(name);
}

void Timeline::playFrames(int first, int last, bool loop) {
  name_.clear();
  first_ = first;
  // At least one frame long: with a length of 0, the loop in step() would never get past the end.
  last_ = std::max(first + 1, last);
  loop_ = loop;
  setCurrentFrame(first);
  resume();
}

void Timeline::pause() {
  playing_ = false;
  if (task_) node_.cancel(*std::exchange(task_, std::nullopt));
}

void Timeline::resume() {
  // Cancels the running timer, so there are never two.
  pause();
  // An animation that ran from 0 to 30 once has next_event_frame_ at 31 and does not start again;
  // a looping one does.
  playing_ = last_ > first_ && (loop_ || next_event_frame_ <= last_);
  if (playing_) task_ = node_.everyFrame([this](double dt) { step(dt); });
}

void Timeline::setCurrentFrame(int frame) {
  // Events on the frame itself are still to come and fire when it plays on.
  frame_ = next_event_frame_ = frame;
  ++seeks_;
  show();
}

void Timeline::gotoFrameAndPause(int frame) {
  pause();
  setCurrentFrame(frame);
}

// Unlike gotoEnd(), this also sets the range and the name, so resume() plays the animation from
// here.
void Timeline::gotoStart(std::string_view name) {
  play(name);
  pause();
}

void Timeline::gotoEnd(std::string_view name) {
  if (const Animation* found = expect(name)) gotoFrameAndPause(found->last);
}

void Timeline::onEnd(std::string_view animation, const Owner& owner, std::function<void()> callback) {
  if (expect(animation)) on_end_.insert_or_assign(std::string(animation), Callback<>(owner, std::move(callback)));
}

void Timeline::onEvent(std::string_view event, const Owner& owner, std::function<void()> callback) {
  if (!hasEvent(event)) return logError("{} has no frame event \"{}\"", animations_->source, event);
  on_event_.insert_or_assign(std::string(event), Callback<>(owner, std::move(callback)));
}

void Timeline::onAnyEvent(const Owner& owner, std::function<void(const std::string&)> callback) {
  on_any_event_ = {owner, std::move(callback)};
}

void Timeline::call(const Callbacks& callbacks, std::string_view name) {
  if (const auto found = callbacks.find(name); found != callbacks.end()) found->second();
}

void Timeline::step(double dt) {
  // Resumed after a seek outside its range, it starts the range again.
  if (frame_ < first_ || frame_ > last_) frame_ = next_event_frame_ = first_;
  double goal = frame_ + dt * FRAME_RATE * speed_;
  // One round for each end reached, as a long step can cover several cycles; each calls the end
  // callback.
  while (goal + FRAME_EPSILON >= last_) {
    if (!advanceTo(last_)) return;
    // Stops before the callback, so that a play() made in it is not undone.
    if (!loop_) pause();
    const unsigned seeks = seeks_;
    // The name is copied, since the callback may start another animation and change name_.
    call(on_end_, std::string(name_));
    if (seeks != seeks_ || !playing_ || !node_.isRunning()) return;
    // Carries the surplus over: in the range 10 to 40, a goal of 43 goes on at 13. The lower bound
    // catches a goal that reached the end only through the epsilon.
    goal = std::max<double>(first_, goal - (last_ - first_));
    next_event_frame_ = first_;
  }
  advanceTo(goal);
}

// Moves the play head, stopping at each frame event on the way. False if a callback took over.
bool Timeline::advanceTo(double frame) {
  // Holds on to the set being looped over, as a callback may call setAnimations().
  const auto animations = animations_;
  const unsigned seeks = seeks_;
  const int from = next_event_frame_;
  const int to = static_cast<int>(frame + FRAME_EPSILON);
  for (const Animation& animation : animations->animations) {
    for (const FrameEvent& event : animation.events) {
      const int at = animation.first + event.frame;
      if (at < from || at > to) continue;
      // The first event of a frame brings the nodes there before it fires. Further events on that
      // frame skip this, as next_event_frame_ is already past it.
      if (at >= next_event_frame_) {
        if (!playing_) return false;  // paused at an earlier frame, all of whose events have fired
        frame_ = at;
        next_event_frame_ = at + 1;
        show();
      }
      on_any_event_(event.name);
      call(on_event_, event.name);
      if (seeks != seeks_ || !node_.isRunning()) return false;
    }
  }
  // Paused by the last event's callback, so the play head stays on that event's frame.
  if (!playing_) return false;
  frame_ = frame;
  next_event_frame_ = to + 1;
  show(true);
  return true;
}

void Timeline::show(bool playing) {
  if (const Animation* animation = animations_->at(frame_); animation != shown_) {
    enter(animation);
    // Stepped tracks of a newly entered animation are placed at once instead of waiting for the
    // beat.
    playing = false;
  }
  // Without an animation there are no targets, so shown_ is not used when null. Tracks count from
  // their animation's start: frame 75 of one that begins at 60 is their frame 15.
  for (Target& target : targets_) {
    if (const NodePtr node = target.node.lock()) target.show(*node, frame_ - shown_->first, playing);
  }
}

void Timeline::enter(const Animation* animation) {
  // The old nodes go back first; otherwise the rest values read below would be those of the
  // animation just left.
  for (Target& target : std::exchange(targets_, {})) {
    if (const NodePtr node = target.node.lock()) target.restore(*node);
  }
  shown_ = animation;
  if (!animation) return;
  for (const Track& track : animation->tracks) {
    double delay = track.delay;
    const auto add = [&](Node& node) {
      const Keyframe rest = read(node, track.channel);
      // `written` starts as the rest value, so the first show() sees no outside change.
      targets_.push_back({node.weak_from_this(), &track, delay, rest, rest.number});
      // With a delay of 5 and a stagger of 3, the matching nodes start at 5, 8, 11 and so on.
      delay += track.stagger;
    };
    // A track without a node name moves the timeline's own node; one whose node is not found gets
    // no target.
    if (track.node.empty()) {
      add(node_);
    } else if (track.node.ends_with('*')) {
      node_.forEachNode([&](Node& node) {
        if (matchesNodeName(track.node, node.name())) add(node);
      });
    } else if (Node* node = node_.find(track.node)) {
      add(*node);
    }
  }
}

}  // namespace tarvo
