// Nodes that show text in one style.
#pragma once

#include "engine/node.h"
#include "engine/picture.h"
#include "engine/text.h"

namespace tarvo {

// What a label does with a text that is too big for its box.
enum class Overflow {
  WRAP,             // wraps at the box's width and may run over its height
  SHRINK,           // wraps, and takes a smaller font until it fits
  SHRINK_ONE_LINE,  // takes a smaller font instead of wrapping
  ELLIPSIS,         // ends its last line that fits with "…"
};

// Anchored at its middle. Its size follows the text in each direction in which its box is 0.
class Label : public Node {
 public:
  explicit Label(std::string text = {}, TextStyle style = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);

  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle style);
  void setFontSize(double size);
  void setTextColor(Color color);
  void setOutline(double width, Color color);

  Size box() const { return box_; }
  void setBox(Size box);
  HAlign horizontalAlignment() const { return h_align_; }
  VAlign verticalAlignment() const { return v_align_; }
  void setAlignment(HAlign horizontal, VAlign vertical = VAlign::TOP);
  Overflow overflow() const { return overflow_; }
  void setOverflow(Overflow overflow);

  // The room that the text takes as it is shown, whatever the box.
  Size textSize() const { return text_size_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // The font size after shrinking.
  double shownFontSize() const { return shown_font_size_; }

 protected:
  NodePtr copy() const override;
  void draw(Renderer& renderer) override;

 private:
  struct Line {
    std::string text;
    double width = 0;
  };
  struct Mesh;

  void layOut();
  TextStyle fittingStyle() const;
  void cutToBox(const TextStyle& style);
  Vec2 lineOrigin(size_t index, const TextStyle& style) const;
  std::shared_ptr<const Mesh> buildMesh(double pixels_per_point) const;

  std::string text_;
  TextStyle style_;
  Size box_;
  HAlign h_align_ = HAlign::LEFT;
  VAlign v_align_ = VAlign::TOP;
  Overflow overflow_ = Overflow::WRAP;

  std::vector<Line> lines_;
  Size text_size_;
  double shown_font_size_ = 0;
  std::shared_ptr<const Mesh> mesh_;  // made when first drawn
};

// A font that is one picture: a row of equally wide cells, one for each of `characters`.
struct NumberFont {
  std::string picture;
  std::string characters = "0123456789";
  double spacing = 0;  // extra points between cells; may be negative
};

// A line of text in a number font, anchored at its middle. A character that the font lacks leaves a gap.
class NumberLabel : public Node {
 public:
  explicit NumberLabel(NumberFont font = {}, std::string text = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);

 protected:
  NodePtr copy() const override;
  void draw(Renderer& renderer) override;

 private:
  Size cellSize() const;

  NumberFont font_;
  Picture strip_;
  std::string text_;
};

}  // namespace tarvo
