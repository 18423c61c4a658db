// The text widget.
#pragma once

#include <concepts>

#include "engine/label.h"
#include "engine/widgets/widget.h"

namespace tarvo {

class RichText;

// Anchored at its middle. Without a fixed width it is as wide as its text; with one it wraps.
// The name of one with a fixed side can choose what becomes of a long text: "shrinkText_..." takes a smaller font,
// "scrollVText_..." and "scrollHText_..." hand it to a scrolling child.
class Text : public Widget {
 public:
  explicit Text(std::string text = {}, TextStyle style = {});

  const std::string& text() const;
  void setText(std::string text);
  template <std::integral Number>
  void setText(Number number) {
    setText(std::to_string(number));
  }

  // Shows rich text in this text's style and box until the next setText(). The answer is for links and tags.
  RichText& setMarkup(std::string markup);
  // Null while the text is plain.
  RichText* richText() const;

  const TextStyle& style() const { return label().style(); }
  void setStyle(TextStyle style);
  void setFontSize(double size);
  void setTextColor(Color color);
  void setOutline(double width, Color color);
  void setAlignment(HAlign horizontal, VAlign vertical = VAlign::CENTER);
  HAlign horizontalAlignment() const { return label().horizontalAlignment(); }
  VAlign verticalAlignment() const { return label().verticalAlignment(); }

  // SHRINK keeps to one line in a box that has no room for two.
  void setOverflow(Overflow overflow);
  // For a text without a fixed width: the width at which it stops growing and shrinks instead.
  void setMaxWidth(double width);

  // The room that the text takes as it is shown, and the font size after shrinking.
  Size textSize() const;
  double shownFontSize() const { return label().shownFontSize(); }

 protected:
  NodePtr copy() const override { return std::make_shared<Text>(*this); }
  Size measure() override;
  void arrange() override;

 private:
  Label& label() const { return part<Label>(0); }
  void fitLabel(Size box, Overflow overflow);
  Size measureMarkup(RichText& rich);
  void applyNameRules();
  void restyleMarkup();
  void dropMarkup();

  Overflow overflow_ = Overflow::WRAP;
  std::optional<double> max_width_;
};

}  // namespace tarvo
