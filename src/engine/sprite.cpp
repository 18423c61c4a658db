/*
 * Turns each node's box into renderer calls: a stretched or repeated picture, a nine-slice, a
 * plain rectangle or a fan of triangles. Flips travel as a box with a negative extent. A new
 * picture drops the texture rectangle, so the rectangle has to be set after it. NineSlice and
 * RadialProgress draw from the whole picture and pay no heed to the rectangle or to repeating.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/director.h"
#include "engine/renderer.h"

namespace tarvo {

Sprite::Sprite() { setAnchor({0.5, 0.5}); }

Sprite::Sprite(std::string_view path) : Sprite() { setPicture(path); }

void Sprite::setPicture(std::string_view path) {
  replacePicture(path);
  setSize(picture_.size);
}

void Sprite::setPicture(Picture picture) {
  path_.clear();
  picture_ = std::move(picture);
  texture_rect_.reset();
  setSize(picture_.size);
}

void Sprite::replacePicture(std::string_view path) {
  picture_ = pictures().get(path);
  path_ = path;
  texture_rect_.reset();
}

void Sprite::setTextureRect(const Rect& area) {
  texture_rect_ = area;
  setSize(area.size());
}

NodePtr Sprite::copy() const { return std::make_shared<Sprite>(*this); }

Rect Sprite::flippedBox() const {
  return {flipped_x_ ? width() : 0, flipped_y_ ? height() : 0, flipped_x_ ? -width() : width(),
          flipped_y_ ? -height() : height()};
}

void Sprite::draw(Renderer& renderer) {
  const Rect box = flippedBox();
  // Only the rectangle's origin matters here, as the point of the picture at the box's top left.
  if (repeating_) return renderer.drawRepeated(picture_, box, texture_rect_.value_or(Rect{}).origin());
  if (!texture_rect_) return renderer.drawPicture(picture_, box);

  const Rect& area = *texture_rect_;
  if (area.empty()) return;
  // Draws the area at its own size and scales it to the box: an area 50 wide in a box 100 wide is
  // scaled by 2, or by -2 from the right edge if flipped.
  const Affine stretch{box.width / area.width, 0, 0, box.height / area.height, box.x, box.y};
  renderer.transformed(stretch, [&] {
    renderer.drawRepeated(picture_, {0, 0, area.width, area.height}, area.origin());
  });
}

NineSlice::NineSlice(std::string_view path, Size size) : Sprite(path) { setSize(size); }

Insets NineSlice::insets() const {
  const Size third = picture().size * (1.0 / 3);
  return insets_.value_or(picture().insets.value_or(Insets{third.width, third.height, third.width, third.height}));
}

NodePtr NineSlice::copy() const { return std::make_shared<NineSlice>(*this); }

void NineSlice::draw(Renderer& renderer) { renderer.drawNineSlice(picture(), flippedBox(), insets()); }

ColorLayer::ColorLayer(Color fill) : ColorLayer(fill, director().visibleSize()) {}

ColorLayer::ColorLayer(Color fill, Size size) : top_(fill), bottom_(fill) { setSize(size); }

void ColorLayer::setGradient(Color top, Color bottom) {
  top_ = top;
  bottom_ = bottom;
}

NodePtr ColorLayer::copy() const { return std::make_shared<ColorLayer>(*this); }

void ColorLayer::draw(Renderer& renderer) { renderer.drawRect({0, 0, width(), height()}, top_, bottom_); }

// The comparison also turns NaN into 0.
void RadialProgress::setPercent(double percent) { percent_ = percent > 0 ? std::min(percent, 100.0) : 0; }

NodePtr RadialProgress::copy() const { return std::make_shared<RadialProgress>(*this); }

void RadialProgress::draw(Renderer& renderer) {
  if (!picture()) return;
  const Rect box = flippedBox();
  const Rect& texels = picture().pixels;
  // `offset` runs from -1 to 1 across the picture.
  const auto cornerAt = [&](Vec2 offset) {
    return Corner{box.center() + Vec2{offset.x * box.width, offset.y * box.height} / 2,
                  texels.center() + Vec2{offset.x * texels.width, -offset.y * texels.height} / 2};
  };
  const auto edgeAt = [&](double turns) {
    const double angle = turns * 2 * std::numbers::pi * (clockwise_ ? 1 : -1);
    const Vec2 ray{std::sin(angle), std::cos(angle)};
    // Dividing by the larger component pushes the ray out to the picture's edge: an eighth of a
    // turn gives (0.71, 0.71), which becomes the corner (1, 1).
    return cornerAt(ray / std::max(std::abs(ray.x), std::abs(ray.y)));
  };
  // A slice never spans a corner of the picture.
  constexpr double SLICE = 1.0 / 8;
  const double end = percent_ / 100;
  // Corners lie at odd eighths of a turn, where slices meet, so the outer side of each triangle
  // follows the picture's edge. At 30 percent the slices end at 0.125, 0.25 and 0.3.
  for (double from = 0; from < end; from += SLICE) {
    renderer.drawTriangle(picture().texture.get(), cornerAt({}), edgeAt(from), edgeAt(std::min(from + SLICE, end)));
  }
}

}  // namespace tarvo
