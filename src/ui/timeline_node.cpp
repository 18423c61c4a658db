/*
 * Plays named animations on the timeline of a node that it holds. The play functions all pass
 * through start, which drops a waiting replay, shows the node, plays and hooks up what happens at
 * the end. Repeated playing keeps its plan and its count of rounds in members, and endRound
 * advances them at the end of a cycle until the rounds are done.
 */
#include "ui/timeline_node.h"

#include "base/random.h"
#include "engine/layout/layout.h"

namespace tarvo {

TimelineNode& TimelineNode::create(Node& parent, Vec2 position, std::string_view layout,
                                   std::optional<double> frame_speed) {
  const NodePtr root = loadLayout(layout);
  auto& created = parent.add<TimelineNode>(root, frame_speed);
  created.addChild(root);
  created.setPosition(position);
  return created;
}

TimelineNode& TimelineNode::createWithParentNode(Node& holder, Node& node, std::string_view layout,
                                                 std::optional<double> frame_speed) {
  // The timeline has to be attached before the TimelineNode is made, because its constructor
  // already uses it when a speed is given.
  layouts().attachTimeline(node, layout);
  // A node above the holder is borrowed: owning it would tie the tree in a ring.
  const NodePtr animated = holder.isWithin(node) ? NodePtr(NodePtr(), &node) : node.shared_from_this();
  return holder.add<TimelineNode>(animated, frame_speed);
}

TimelineNode::TimelineNode(NodePtr node, std::optional<double> frame_speed) : node_(std::move(node)) {
  // The speed is relative to TIME_SPEED_BASE: a value equal to it gives 1, and half of it gives
  // 0.5.
  if (frame_speed) timeline().setTimeSpeed(*frame_speed / TIME_SPEED_BASE);
}

Timeline& TimelineNode::timeline() const { return timelineOf(*node_); }

void TimelineNode::start(std::string_view animation, bool loop, std::function<void()> on_end) {
  cancelReplay();
  node_->setVisible(true);
  timeline().play(animation, loop);
  // For an unknown animation no end handler is set, so on_end does not run, and a node from
  // playAndRemove stays in the tree.
  if (timeline().animation(animation)) timeline().onEnd(animation, *this, std::move(on_end));
}

void TimelineNode::play(std::string_view animation, bool loop) { start(animation, loop, {}); }

void TimelineNode::play(std::string_view animation, bool loop, const Owner& owner, Handler each_cycle) {
  start(animation, loop, [this, handler = Callback<TimelineNode&>(owner, std::move(each_cycle))] { handler(*this); });
}

void TimelineNode::playAndRandomStart(std::string_view animation, bool loop) {
  playAndRandomStart(animation, loop, *this, {});
}

void TimelineNode::playAndRandomStart(std::string_view animation, bool loop, const Owner& owner, Handler each_cycle) {
  play(animation, loop, owner, std::move(each_cycle));
  // The jump follows play, so that it has the last word on the frame; an unknown name has no range
  // and is skipped.
  if (const Animation* range = timeline().animation(animation)) {
    timeline().setCurrentFrame(randomInt(range->first, range->last));
  }
}

void TimelineNode::playAndRemove(std::string_view animation) {
  start(animation, false, [this] { removeFromParent(); });
}

void TimelineNode::playAndRepeat(std::string_view animation, Repeat repeat) {
  // endRound reads these, so they are set before the animation starts.
  repeat_ = std::move(repeat);
  repeated_animation_ = animation;
  rounds_done_ = 0;
  start(animation, true, [this] { endRound(); });
}

void TimelineNode::endRound() {
  // The animation loops by itself, so with 3 rounds the first two ends just return and the third
  // pauses it.
  if (++rounds_done_ < repeat_.rounds) return;
  timeline().gotoFrameAndPause(repeat_.rest_frame.value_or(timeline().animation(repeated_animation_)->last));
  if (repeat_.auto_hide) node_->setVisible(false);
  if (repeat_.delay_again) {
    replay_ = after(*repeat_.delay_again, [this] {
      // This call has fired, so its handle is cleared and cancelReplay will not try to cancel it.
      replay_.reset();
      rounds_done_ = 0;
      timeline().play(repeated_animation_, true);
    });
  }
  // Runs last, when the replay is already booked, so a stop() made from it cancels that replay
  // too.
  repeat_.on_finish();
}

void TimelineNode::cancelReplay() {
  if (replay_) cancel(*std::exchange(replay_, std::nullopt));
}

void TimelineNode::stop() {
  // Without this a replay still waiting would start the animation again after the stop.
  cancelReplay();
  timeline().gotoFrameAndPause(0);
}

void TimelineNode::stopAndHide() {
  cancelReplay();
  timeline().pause();
  node_->setVisible(false);
}

bool TimelineNode::gotoAnimationEndFrame(std::string_view animation) {
  if (!timeline().animation(animation)) return false;
  timeline().gotoEnd(animation);
  return true;
}

void TimelineNode::onFrameEvent(std::string_view event, const Owner& owner, Handler handler) {
  timeline().onEvent(event, *this, [this, call = Callback<TimelineNode&>(owner, std::move(handler))] { call(*this); });
}

}  // namespace tarvo
