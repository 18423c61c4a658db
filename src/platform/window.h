// The window with its OpenGL ES context, and the events that come through it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/bitmap.h"
#include "platform/input_event.h"

namespace tarvo {

struct DrawList;

struct WindowOptions {
  std::string title;
  Size size{1200, 720};
  bool offscreen = false;  // never shown, and needs no display
};

class Window {
 public:
  static Result<std::unique_ptr<Window>> open(const WindowOptions& options);
  ~Window();

  // The drawable area in pixels.
  Size frameSize() const;
  // The left mouse button is a finger, Escape is the back key, and the paste shortcut types the clipboard's text.
  // Where a size event makes the window larger, it shows at once its last frame scaled to cover the new size, so that
  // the area gained is not bare while the next frame is drawn; unless the display itself fills that area, from the
  // moment the window grows, with `gainedAreaColor`, and keeps the last frame where it was.
  std::vector<InputEvent> pollEvents();
  // Until an event comes, or at most that long; it stays for `pollEvents`.
  void waitForEvent(double seconds);
  // Shows or hides the on-screen keyboard or input method.
  void setTextInput(bool active);
  // As the desktop does when the player drags the window's edge: the window takes this drawable size, and its size
  // event comes among the next events, from a desktop a moment later. A window on no display takes the size at once
  // and, as a desktop driver does, makes its buffer of the new size only when it is next swapped.
  void resize(Size frame);

  // Whether a size event waits to be polled, or is on its way from a display that has resized the window already: a
  // frame drawn now would be of the old size.
  bool resizeWaits();
  // Whether it changed what the window shows: a frame that draws the same as the last is not drawn, nor one drawn
  // while `resizeWaits`, which the driver would show cut or beside a black margin in its buffer of the new size.
  bool present(const DrawList& list);
  // Draws at the list's own frame size, whatever the window's.
  Result<Bitmap> capture(const DrawList& list);
  // What a window on no display shows now, as the frames presented to it left it, without drawing. A desktop
  // window's shown buffer cannot be read back.
  Result<Bitmap> shownFrame();
  // The next frame is drawn whole, as once the window is uncovered.
  void forgetShown();
  // Whether its back buffer keeps the frames drawn into it, so that a frame of its size is drawn there only where it
  // changed; otherwise a frame that it keeps is copied to it whole.
  bool keepsFrames() const;
  // The colour that a display which fills the area a window gains, the moment it grows, fills it with: that of the
  // last frame's right and bottom edges, beside which it grows. It is followed only where frames are drawn by the
  // processor, which takes tens of milliseconds to draw the frame of the new size.
  Color gainedAreaColor() const;
  // What its textures take, as the driver holds them.
  size_t textureBytes() const;

 private:
  struct Native;
  explicit Window(std::unique_ptr<Native> native);

  std::unique_ptr<Native> native_;
};

}  // namespace tarvo
