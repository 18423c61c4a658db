/*
 * Draws a colour fill and, over it, a picture fitted into the node's box. A new picture also
 * updates the size, which Image::measure() derives from the picture. draw() deals with the fill
 * and the mirroring and leaves the fit to drawImage().
 */
#include "engine/widgets/image.h"

#include "engine/renderer.h"

namespace tarvo {
namespace {

Rect centeredIn(Size outer, Size inner) {
  return {(outer.width - inner.width) / 2, (outer.height - inner.height) / 2, inner.width, inner.height};
}

// The largest size of `shape`'s proportions that fits in `room`.
Size largestWithin(Size room, Size shape) {
  // A room of 100 by 50 and a shape of 40 by 40 give a factor of min(2.5, 1.25) and so 50 by 50.
  // The sides of `shape` must be above 0.
  return shape * std::min(room.width / shape.width, room.height / shape.height);
}

}  // namespace

Insets sliceInsets(const Picture& picture) {
  const Size third = picture.size * (1.0 / 3);
  return picture.insets.value_or(Insets{third.width, third.height, third.width, third.height});
}

Panel::Panel(Size size) { setSize(size); }

void Panel::setImage(std::string_view path) {
  // path_ is also empty after a picture was set directly, so an empty path does not prove that
  // nothing changes.
  if (path == path_ && picture_ && !path.empty()) return;
  // Copied first, as `path` may be a view into path_, which the other setImage() clears. That
  // clearing is also why path_ is set last.
  std::string new_path(path);
  setImage(pictures().get(path));
  path_ = std::move(new_path);
}

void Panel::setImage(Picture picture) {
  path_.clear();
  picture_ = std::move(picture);
  updateSize();
}

void Panel::setFlipped(bool x, bool y) { flip_ = {x ? -1.0 : 1.0, y ? -1.0 : 1.0}; }

void Panel::setGradient(Color top, Color bottom) {
  fill_top_ = top;
  fill_bottom_ = bottom;
}

void Panel::draw(Renderer& renderer) {
  // This also keeps COVER from dividing by a side of 0.
  if (width() <= 0 || height() <= 0) return;
  if (fill_top_.a > 0 || fill_bottom_.a > 0) renderer.drawRect({0, 0, width(), height()}, fill_top_, fill_bottom_);
  if (!picture_) return;
  if (flip_ == Vec2{1, 1}) return drawImage(renderer);
  const Affine mirror =
      Affine::translation(center()) * Affine::scaling(flip_.x, flip_.y) * Affine::translation(-center());
  renderer.transformed(mirror, [&] { drawImage(renderer); });
}

Rect Panel::pictureBox() const {
  const bool kept = fit_ == Fit::CONTAIN || (fit_ == Fit::AUTO && !picture_.insets);
  return kept ? centeredIn(size(), largestWithin(size(), picture_.size)) : Rect{0, 0, width(), height()};
}

void Panel::drawImage(Renderer& renderer) const {
  const Rect box{0, 0, width(), height()};
  switch (fit_ == Fit::AUTO && picture_.insets ? Fit::SLICE : fit_) {
    // AUTO gets here only for a picture without insets; with them it has become SLICE.
    case Fit::AUTO:
    case Fit::CONTAIN:
      return renderer.drawPicture(picture_, pictureBox());
    case Fit::COVER:
      // In a square box, a picture of 200 by 100 is cut to its middle 100 by 100, from x = 50, and
      // that piece fills the box.
      return renderer.drawPicture(picture_.cropped(centeredIn(picture_.size, largestWithin(picture_.size, size()))),
                                  box);
    case Fit::STRETCH:
      return renderer.drawPicture(picture_, box);
    case Fit::SLICE:
      return renderer.drawNineSlice(picture_, box, sliceInsets(picture_));
    case Fit::TILE:
      return renderer.drawRepeated(picture_, box);
  }
}

Image::Image(std::string_view path) {
  setAnchor({0.5, 0.5});
  setImage(path);
}

Image::Image(std::string_view path, Size size) : Image(path) { setFixedSize(size.width, size.height); }

// One fixed side scales the other: a picture of 200 by 100 at a fixed width of 50 measures 50 by
// 25. A picture with insets keeps its natural size instead, and a missing one returns before the
// division.
Size Image::measure() {
  const Size natural = picture().size;
  if (!picture() || picture().insets) return natural;
  if (fixedWidth()) return natural * (*fixedWidth() / natural.width);
  if (fixedHeight()) return natural * (*fixedHeight() / natural.height);
  return natural;
}

}  // namespace tarvo
