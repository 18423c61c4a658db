#include "engine/widgets/loading_bar.h"

#include "engine/renderer.h"

namespace tarvo {

LoadingBar::LoadingBar(std::string_view bar_image) {
  setAnchor({0.5, 0.5});
  setBarImage(bar_image);
}

void LoadingBar::setBarImage(std::string_view path) {
  bar_ = pictures().get(path);
  updateSize();
}

void LoadingBar::setPercent(double percent) { percent_ = percent > 0 ? std::min(percent, 100.0) : 0; }

Rect LoadingBar::boxFilledTo(double fraction) const {
  Rect box{padding_, padding_, width() - 2 * padding_, height() - 2 * padding_};
  if (from_ == From::RIGHT) box.x += box.width * (1 - fraction);
  if (from_ == From::TOP) box.y += box.height * (1 - fraction);
  (from_ == From::LEFT || from_ == From::RIGHT ? box.width : box.height) *= fraction;
  return box;
}

// A nine-slice bar keeps its rounded end while it is long enough for one; otherwise the full bar is cut off.
void LoadingBar::draw(Renderer& renderer) {
  Panel::draw(renderer);
  const Rect filled = filledBox();
  if (!bar_ || filled.empty()) return;
  const Rect full = boxFilledTo(1);
  if (!bar_.insets) return renderer.clipped(filled, [&] { renderer.drawPicture(bar_, full); });
  if (std::min(filled.width, filled.height) >= std::min(full.width, full.height)) {
    return renderer.drawNineSlice(bar_, filled, *bar_.insets);
  }
  renderer.clipped(filled, [&] { renderer.drawNineSlice(bar_, full, *bar_.insets); });
}

}  // namespace tarvo
