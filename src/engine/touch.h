// Touches, and the listeners by which a node receives them. Places are in world space.
#pragma once

#include <functional>
#include <span>

#include "base/geometry.h"

namespace tarvo {

struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previous;
  Vec2 start;

  Vec2 delta() const { return location - previous; }
};

// Receives touches one by one. A new touch is offered to visible nodes from the front to the back; each listener that
// claims it hears the rest of it. Every callback may be left out.
struct TouchListener {
  // Answers whether the touch is claimed; left out, all are.
  std::function<bool(const Touch&)> began = {};
  std::function<void(const Touch&)> moved = {};
  std::function<void(const Touch&)> ended = {};
  std::function<void(const Touch&)> cancelled = {};
  // The mouse wheel turned over the node or a descendant (positive y is away from the player). Answers whether it used
  // the turn.
  std::function<bool(Vec2 notches)> wheel = {};

  bool swallow = true;    // a claimed touch goes no further
  bool anywhere = false;  // also offered touches that miss the node
  bool enabled = true;
};

// Receives together all the touches of a phase that no one-by-one listener swallowed, wherever they are.
struct MultiTouchListener {
  using Handler = std::function<void(std::span<const Touch>)>;
  Handler began = {};
  Handler moved = {};
  Handler ended = {};
  Handler cancelled = {};
};

}  // namespace tarvo
