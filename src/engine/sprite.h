// Nodes that show a picture or a plain colour.
#pragma once

#include "engine/node.h"
#include "engine/picture.h"

namespace tarvo {

// A picture stretched over the node's box, anchored at its middle.
class Sprite : public Node {
 public:
  Sprite();
  explicit Sprite(std::string_view path);

  // Shows another picture and takes its size.
  void setPicture(std::string_view path);
  void setPicture(Picture picture);
  // Shows another picture at the size that the node has.
  void replacePicture(std::string_view path);
  const Picture& picture() const { return picture_; }
  const std::string& picturePath() const { return path_; }

  // Shows only this part of the picture (in points from its top left) and takes its size. A rectangle that reaches
  // beyond the picture repeats it.
  void setTextureRect(const Rect& area);
  // Fills the box with copies of the picture instead of stretching it.
  void setRepeating(bool repeating) { repeating_ = repeating; }

  // Flipping mirrors the picture but not the children.
  void setFlippedX(bool flipped) { flipped_x_ = flipped; }
  void setFlippedY(bool flipped) { flipped_y_ = flipped; }

 protected:
  NodePtr copy() const override;
  void draw(Renderer& renderer) override;
  // The node's box, with a negative extent in each flipped direction.
  Rect flippedBox() const;

 private:
  std::string path_;
  Picture picture_;
  std::optional<Rect> texture_rect_;
  bool repeating_ = false;
  bool flipped_x_ = false;
  bool flipped_y_ = false;
};

// A sprite whose borders keep their size. They are those set here, else the picture's own, else its outer thirds.
class NineSlice : public Sprite {
 public:
  using Sprite::Sprite;
  NineSlice(std::string_view path, Size size);

  void setInsets(const Insets& insets) { insets_ = insets; }
  Insets insets() const;

 protected:
  NodePtr copy() const override;
  void draw(Renderer& renderer) override;

 private:
  std::optional<Insets> insets_;
};

// A box of one colour, or of a vertical gradient. The fill's alpha does not pass down to children; opacity does.
class ColorLayer : public Node {
 public:
  // Covers the visible area.
  explicit ColorLayer(Color fill);
  ColorLayer(Color fill, Size size);

  Color fill() const { return top_; }
  void setFill(Color fill) { setGradient(fill, fill); }
  void setGradient(Color top, Color bottom);

 protected:
  NodePtr copy() const override;
  void draw(Renderer& renderer) override;

 private:
  Color top_;
  Color bottom_;
};

// A picture of which only a sector shows, swept from twelve o'clock.
class RadialProgress : public Sprite {
 public:
  using Sprite::Sprite;

  double percent() const { return percent_; }
  void setPercent(double percent);
  void setClockwise(bool clockwise) { clockwise_ = clockwise; }

 protected:
  NodePtr copy() const override;
  void draw(Renderer& renderer) override;

 private:
  double percent_ = 0;
  bool clockwise_ = true;
};

}  // namespace tarvo
