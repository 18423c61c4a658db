// Putting the director's frames on a screen or in a file.
#pragma once

#include <functional>

#include "base/files.h"
#include "platform/bitmap.h"
#include "platform/window.h"

namespace tarvo {

// Plays in real time until the player closes the window or the game quits. `between_frames` runs when no game code is
// on the stack, so it may even build the runtime anew.
void runMainLoop(Window& window, const std::function<void()>& between_frames = {});

// Draws the current frame at the director's frame size. Needs no window and no display.
Result<Bitmap> captureFrame();
Result<> saveScreenshot(const Path& file);

}  // namespace tarvo
