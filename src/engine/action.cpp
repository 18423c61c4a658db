/*
 * Builds the actions that move, fade, time and combine effects on a node. An Action is a duration
 * and a start function; starting it on a Run gives a Step, which is then called with the time
 * passed since the start. State such as the node's first position is taken at the start and lives
 * in the step, so one Action can be started many times. Most effects go through interval, which
 * turns time into progress, while sequence, repeat and repeatForever share inTurn. Steps refer to
 * the run or its node, which must outlive them.
 */
#include "engine/action.h"

#include <cmath>
#include <limits>

#include "engine/node.h"

namespace tarvo {
namespace {

constexpr double FOREVER = std::numeric_limits<double>::infinity();
constexpr double SLACK = 1e-9;  // sums of frame times miss round durations by their last bits

using Run = Action::Run;
using Step = Action::Step;

// An action from `begin`, which looks at the node as it starts and answers a function of progress from 0 to 1.
template <class Begin>
Action interval(double seconds, Begin begin) {
  // Here `begin` runs when the action starts, not when it is built, so an action later in a
  // sequence sees the node as the earlier ones left it. A duration of 0 goes straight to progress
  // 1.
  return Action(seconds, [seconds, begin](Run& run) -> Step {
    return [seconds, apply = begin(run.node)](double time) mutable { apply(seconds > 0 ? time / seconds : 1); };
  });
}

Action instant(std::function<void(Node&)> effect) {
  // The effect runs at each step and not at the start, so a player must step it just once; inTurn
  // does so by dropping an action as soon as it is finished.
  return Action(
      0, [effect = std::move(effect)](Run& run) -> Step { return [effect, &run](double) { effect(run.node); }; });
}

// Moves by the change in `offsetAt` since the last step, which leaves room for other moves.
template <class Path>
Action moveAlong(double seconds, Path offsetAt) {
  return interval(seconds, [offsetAt](Node& node) {
    return [offsetAt, &node, origin = node.position(), last = node.position()](double t) mutable {
      // Whatever others moved the node by since the last step is added to the origin. Starting at
      // x 10 with an offset of 100, half way sets 60; if something else then moves the node to 65,
      // the origin becomes 15 and the end 115.
      origin += node.position() - last;
      last = origin + offsetAt(t);
      node.setPosition(last);
    };
  });
}

// A cubic curve that gives `start` at t 0 and curve.end at t 1; the two control points pull on it
// in between.
Vec2 pointOn(const action::Bezier& curve, Vec2 start, double t) {
  const double s = 1 - t;
  return start * (s * s * s) + curve.control1 * (3 * s * s * t) + curve.control2 * (3 * s * t * t) +
         curve.end * (t * t * t);
}

// Plays actions one after another; `next` answers each in turn, and then null.
template <class Next>
Step inTurn(Run& run, Next next) {
  return [&run, next, current = static_cast<const Action*>(nullptr), step = Step(), began = 0.0](double time) mutable {
    // Checked before each action, because a step may stop the run, and then nothing further may
    // start.
    while (!run.stopped) {
      if (!current) {
        // Steps after the end ask again, so `next` must go on answering null.
        if (current = next(); !current) return;
        step = current->start(run);
      }
      const double duration = current->duration();
      // A finished action gets its exact duration as its last step, and the time left over goes to
      // the next one in the same call. With durations 0.5 and 1, a step at 0.7 ends the first at
      // 0.5 and takes the second to 0.2.
      if (time - began + SLACK < duration) return step(time - began);
      step(duration);
      began += duration;
      current = nullptr;
    }
  };
}

}  // namespace

Action::Action(double duration, Start start) : duration_(duration > 0 ? duration : 0), start_(std::move(start)) {}

Action Action::eased(Ease ease, double rate) const {
  // Without a finite duration above 0 there is no share of time to ease, so the action is returned
  // as it is.
  if (duration_ == 0 || duration_ == FOREVER) return *this;
  return Action(duration_, [inner = *this, ease, rate](Run& run) -> Step {
    // Only the time passed to the inner step is bent; the duration stays the same. The eased time
    // may lie outside the duration when the ease overshoots.
    return [step = inner.start(run), duration = inner.duration(), ease, rate](double time) {
      step(duration * applyEase(ease, time / duration, rate));
    };
  });
}

namespace action {

Action moveBy(double seconds, Vec2 offset) {
  return moveAlong(seconds, [offset](double t) { return offset * t; });
}

// Sets positions outright, so it overrides other moves made meanwhile, where moveBy adds to them.
Action moveTo(double seconds, Vec2 position) {
  return interval(seconds, [position](Node& node) {
    return [&node, from = node.position(), position](double t) {
      node.setPosition(std::lerp(from.x, position.x, t), std::lerp(from.y, position.y, t));
    };
  });
}

Action bezierBy(double seconds, const Bezier& offsets) {
  // The curve starts at zero because its points are offsets from the node's position; in bezierTo
  // they are positions themselves.
  return moveAlong(seconds, [offsets](double t) { return pointOn(offsets, {}, t); });
}

Action bezierTo(double seconds, const Bezier& positions) {
  return interval(seconds, [positions](Node& node) {
    return [&node, from = node.position(), positions](double t) { node.setPosition(pointOn(positions, from, t)); };
  });
}

Action scaleTo(double seconds, double scale) { return scaleTo(seconds, scale, scale); }

Action scaleTo(double seconds, double scale_x, double scale_y) {
  return interval(seconds, [=](Node& node) {
    return [=, &node, x = node.scaleX(), y = node.scaleY()](double t) {
      node.setScale(std::lerp(x, scale_x, t), std::lerp(y, scale_y, t));
    };
  });
}

Action scaleBy(double seconds, double factor) {
  // The target is worked out from the scale at the start, which is not known when the action is
  // built.
  return Action(seconds, [=](Run& run) {
    return scaleTo(seconds, run.node.scaleX() * factor, run.node.scaleY() * factor).start(run);
  });
}

Action rotateBy(double seconds, double degrees) {
  return interval(seconds, [degrees](Node& node) {
    return [&node, from = node.rotation(), degrees](double t) { node.setRotation(from + degrees * t); };
  });
}

Action rotateTo(double seconds, double degrees) {
  return interval(seconds, [degrees](Node& node) {
    // The remainder lies between -180 and 180, which is the shorter way round. From 350 to 10 the
    // turn is 20: it begins at -10, the same angle as 350, and ends at exactly 10.
    const double turn = std::remainder(degrees - node.rotation(), 360);
    return [&node, degrees, turn](double t) { node.setRotation(degrees - turn * (1 - t)); };
  });
}

Action fadeTo(double seconds, int opacity) {
  return interval(seconds, [opacity](Node& node) {
    return [&node, from = node.opacity(), opacity](double t) {
      node.setOpacity(static_cast<int>(std::lround(from + (opacity - from) * t)));
    };
  });
}

Action fadeIn(double seconds) { return fadeTo(seconds, Node::OPAQUE); }
Action fadeOut(double seconds) { return fadeTo(seconds, 0); }

Action tintTo(double seconds, Color color) {
  return interval(seconds, [color](Node& node) {
    // Clamped because an ease that overshoots takes t outside 0 to 1.
    return [&node, from = node.color(), color](double t) { node.setColor(lerp(from, color, std::clamp(t, 0.0, 1.0))); };
  });
}

Action blink(double seconds, int times) {
  return interval(seconds, [times](Node& node) {
    return [&node, was_visible = node.isVisible(), times](double t) {
      // Each blink is hidden for its first half and shown for its second; with 2 blinks the node
      // is hidden up to a quarter of the time and shown up to the half. The end restores the
      // visibility found at the start.
      node.setVisible(t >= 1 ? was_visible : std::fmod(t * times, 1) >= 0.5);
    };
  });
}

Action delay(double seconds) {
  return Action(seconds, [](Run&) -> Step { return [](double) {}; });
}

Action show() {
  return instant([](Node& node) { node.setVisible(true); });
}

Action hide() {
  return instant([](Node& node) { node.setVisible(false); });
}

Action removeSelf() {
  return instant([](Node& node) { node.removeFromParent(); });
}

Action call(const Owner& owner, std::function<void()> callback) {
  return instant([callback = Callback<>(owner, std::move(callback))](Node&) { callback(); });
}

Action tween(double seconds, double from, double to, const Owner& owner, std::function<void(double)> apply) {
  // Leaves the node alone and hands the callback the value in between: from 10 to 20, half way
  // gives 15.
  return interval(seconds, [from, to, apply = Callback<double>(owner, std::move(apply))](Node&) {
    return [=](double t) { apply(std::lerp(from, to, t)); };
  });
}

Action sequence(std::vector<Action> actions) {
  double duration = 0;
  for (const Action& each : actions) duration += each.duration();
  // The list is shared, so the pointers that inTurn holds stay valid however often the action is
  // copied. The index is made anew at each start.
  return Action(duration, [all = std::make_shared<const std::vector<Action>>(std::move(actions))](Run& run) {
    return inTurn(run, [all, index = size_t{0}]() mutable { return index < all->size() ? &(*all)[index++] : nullptr; });
  });
}

Action parallel(std::vector<Action> actions) {
  double duration = 0;
  for (const Action& each : actions) duration = std::max(duration, each.duration());
  return Action(duration, [actions = std::move(actions), duration](Run& run) -> Step {
    struct Branch {
      Step step;
      double duration;
      bool done = false;
    };
    std::vector<Branch> branches;
    // All branches start before any of them takes a step, so each sees the node as it was at
    // first.
    for (const Action& each : actions) branches.push_back({each.start(run), each.duration()});
    return [&run, branches = std::move(branches), duration](double time) mutable {
      for (Branch& branch : branches) {
        // A shorter branch gets one last step at its own duration and is then left alone, so that
        // it does not go on setting the node. The run is checked for each branch because the one
        // before may have stopped it.
        if (branch.done || run.stopped) continue;
        // The longest branches follow an ease that overshoots the end.
        branch.done = branch.duration < duration && time + SLACK >= branch.duration;
        branch.step(branch.done ? branch.duration : time);
      }
    };
  });
}

Action repeat(Action action, int times) {
  // With times of 0 or less the duration is 0 and nothing is started.
  const double duration = times > 0 ? action.duration() * times : 0;
  return Action(duration, [inner = std::make_shared<const Action>(std::move(action)), times](Run& run) {
    // Each round starts the action afresh, so a repeated moveBy goes on from where the last round
    // ended.
    return inTurn(run, [inner, left = times]() mutable { return left-- > 0 ? inner.get() : nullptr; });
  });
}

Action repeatForever(Action action) {
  // What takes no time is done once a frame.
  if (action.duration() == 0) {
    // In inTurn such an action would be started over and over within a single step, since it uses
    // up no time.
    return Action(FOREVER, [action](Run& run) -> Step { return [action, &run](double) { action.start(run)(0); }; });
  }
  return Action(FOREVER, [inner = std::make_shared<const Action>(std::move(action))](Run& run) {
    return inTurn(run, [inner] { return inner.get(); });
  });
}

}  // namespace action
}  // namespace tarvo
