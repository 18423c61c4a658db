// What the player and the host do to the window. Places are in frame pixels from the top left.
#pragma once

#include <string>
#include <variant>

#include "base/geometry.h"

namespace tarvo {

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// BACK is the phone's back key, and Escape on the desktop. SELECT_ALL is Ctrl+A (Command+A on a Mac).
enum class Key { BACK, ENTER, TAB, BACKSPACE, DELETE, LEFT, RIGHT, UP, DOWN, HOME, END, SELECT_ALL };

struct PointerEvent {
  TouchPhase phase = TouchPhase::BEGAN;
  int id = 0;
  Vec2 pixel;
};
struct WheelEvent {
  Vec2 pixel;
  Vec2 notches;
};
struct KeyEvent {
  Key key = Key::BACK;
};
// Typed or pasted UTF-8.
struct TextEvent {
  std::string text;
};
struct ResizeEvent {
  Size frame;
};
struct VisibilityEvent {
  bool foreground = true;
};
struct QuitEvent {};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent, ResizeEvent, VisibilityEvent, QuitEvent>;

}  // namespace tarvo
