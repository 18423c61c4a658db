// Widgets that show a picture: the image, and the panel that holds other nodes.
#pragma once

#include "engine/picture.h"
#include "engine/widgets/widget.h"

namespace tarvo {

// How a picture meets a box of another size.
enum class Fit {
  AUTO,     // SLICE for a picture that has nine-slice borders, else CONTAIN
  CONTAIN,  // as large as fits, undistorted
  COVER,    // fills the box undistorted; what sticks out is cut off
  STRETCH,
  SLICE,  // the borders keep their size
  TILE,
};

// A box with an optional fill and background picture, anchored at its bottom left.
class Panel : public Widget {
 public:
  Panel() = default;
  explicit Panel(Size size);

  // An empty path shows nothing.
  void setImage(std::string_view path);
  void setImage(Picture picture);
  const std::string& imagePath() const { return path_; }
  const Picture& picture() const { return picture_; }
  void setFit(Fit fit) { fit_ = fit; }
  // Where in its own box the picture is drawn: all of it, but for a picture kept in its shape.
  Rect pictureBox() const;
  void setFlipped(bool x, bool y = false);

  void setFill(Color fill) { setGradient(fill, fill); }
  void setGradient(Color top, Color bottom);

 protected:
  NodePtr copy() const override { return std::make_shared<Panel>(*this); }
  void draw(Renderer& renderer) override;

 private:
  void drawImage(Renderer& renderer) const;

  std::string path_;
  Picture picture_;
  Fit fit_ = Fit::AUTO;
  Color fill_top_ = colors::CLEAR;
  Color fill_bottom_ = colors::CLEAR;
  Vec2 flip_{1, 1};
};

// Anchored at its middle. A side that is not fixed follows the picture, in proportion; so an image of fixed size
// shows any later picture in the same box.
class Image : public Panel {
 public:
  explicit Image(std::string_view path = {});
  Image(std::string_view path, Size size);

 protected:
  NodePtr copy() const override { return std::make_shared<Image>(*this); }
  Size measure() override;
  bool clicksAudibly() const override { return true; }
};

// The picture's own borders, or else its outer thirds.
Insets sliceInsets(const Picture& picture);

}  // namespace tarvo
