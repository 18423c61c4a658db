// Actions: changes to a node that play out over time. An Action is a plain value, so one can run on many nodes at once.
//
//   using namespace action;
//   node.runAction(sequence({scaleTo(0.2, 1).eased(Ease::BACK_OUT), delay(1), fadeOut(0.3), removeSelf()}));
#pragma once

#include <functional>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "base/lifetime.h"
#include "engine/ease.h"

namespace tarvo {

class Node;

class Action {
 public:
  // One run of an action on one node.
  struct Run {
    Node& node;
    bool stopped = false;
  };
  // Puts the node in the state that it has `time` seconds into the action.
  using Step = std::function<void(double time)>;
  using Start = std::function<Step(Run& run)>;

  Action(double duration, Start start);

  // In seconds; infinite for an action that repeats for ever.
  double duration() const { return duration_; }
  Step start(Run& run) const { return start_(run); }

  Action eased(Ease ease, double rate = 2) const;

 private:
  double duration_;
  Start start_;
};

namespace action {

// A cubic curve that starts where the node is.
struct Bezier {
  Vec2 control1;
  Vec2 control2;
  Vec2 end;
};

// Relative moves add up when several run at once.
Action moveBy(double seconds, Vec2 offset);
Action moveTo(double seconds, Vec2 position);
Action bezierBy(double seconds, const Bezier& offsets);
Action bezierTo(double seconds, const Bezier& positions);

Action scaleTo(double seconds, double scale);
Action scaleTo(double seconds, double scale_x, double scale_y);
Action scaleBy(double seconds, double factor);
Action rotateBy(double seconds, double degrees);
Action rotateTo(double seconds, double degrees);  // the shorter way round

Action fadeTo(double seconds, int opacity);
Action fadeIn(double seconds);
Action fadeOut(double seconds);
Action tintTo(double seconds, Color color);
Action blink(double seconds, int times);

Action delay(double seconds);
Action show();
Action hide();
Action removeSelf();
Action call(const Owner& owner, std::function<void()> callback);
// Hands `apply` a value that goes from `from` to `to`: for bars, counters and all else that has no action of its own.
Action tween(double seconds, double from, double to, const Owner& owner, std::function<void(double value)> apply);

Action sequence(std::vector<Action> actions);
Action parallel(std::vector<Action> actions);
Action repeat(Action action, int times);
Action repeatForever(Action action);

}  // namespace action
}  // namespace tarvo
