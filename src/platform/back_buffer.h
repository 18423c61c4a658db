// What a window's back buffer still holds when a frame is to be drawn into it, as its driver tells, so that a frame
// that changes in part is drawn into the window only there, instead of into a kept frame that is then copied whole.
#pragma once

#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "base/geometry.h"

namespace tarvo {

class BackBuffer {
 public:
  // How many frames old the buffer to be drawn is, counting the last as 1; 0 where that is unknown.
  using AgeQuery = std::function<int()>;
  // Shows an area of the back buffer, in pixels from the bottom left, and leaves the buffer as it is.
  using AreaCopy = std::function<void(const Rect&)>;

  static constexpr int OLDEST = 4;  // an older buffer is drawn whole

  // Keeps nothing: every frame is drawn whole.
  BackBuffer() = default;
  // A buffer that is swapped, of the age that the driver gives; or one that is never swapped, whose changed areas are
  // copied to the window, and so always holds the last frame.
  static BackBuffer swapped(AgeQuery age);
  static BackBuffer copiedInAreas(AreaCopy copy);
  // Asks the driver of the current GL context. Only a software rasteriser draws into the window in place: it pays
  // for every pixel of the copy of a kept frame, where a GPU's swap is better left as it is.
  static BackBuffer ofCurrentContext(bool software);

  bool keepsFrames() const { return age_ || copy_; }
  bool copiesAreas() const { return bool(copy_); }
  // Whether the buffer to be drawn holds the frame last drawn into it, as one copied in areas always does.
  bool holdsLastFrame() const { return copy_ || (age_ && age_() == 1); }
  // What to draw into the buffer for a frame that changes `changed` within `whole`: that, with what changed in the
  // frames that the buffer missed, or the whole frame where the buffer's age is unknown or too great. The frame is
  // then taken as drawn.
  std::vector<Rect> areasToDraw(std::span<const Rect> changed, const Rect& whole);
  // Shows the areas drawn, where the window copies them; answers whether it is to be swapped instead.
  bool show(std::span<const Rect> drawn) const;
  // What the buffers hold is lost, as when the window is resized or was swapped by other means: the next frame is
  // drawn whole.
  void forget() { recent_.clear(); }

 private:
  AgeQuery age_;
  AreaCopy copy_;
  // What each frame drawn since the buffers were lost changed, the newest first, up to `OLDEST`.
  std::deque<std::vector<Rect>> recent_;
};

}  // namespace tarvo
