// Finger movements, through the real input and over several frames.
#pragma once

#include "engine/director.h"
#include "engine/input.h"

namespace tarvo::test {

// Leaves the finger down.
inline void pull(Vec2 from, Vec2 by) {
  constexpr int STEPS = 5;
  input().touch(TouchPhase::BEGAN, from);
  for (int step = 1; step <= STEPS; ++step) {
    director().advance(1.0 / 60);
    input().touch(TouchPhase::MOVED, from + by * step / STEPS);
  }
}

// Rests before it lifts, unless it is a flick.
inline void drag(Vec2 from, Vec2 by, bool flick = false) {
  pull(from, by);
  if (!flick) director().advance(0.3);
  input().touch(TouchPhase::ENDED, from + by);
}

}  // namespace tarvo::test
