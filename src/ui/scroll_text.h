// A text that scrolls when it outgrows its box. A layout gets one by naming a Text "scrollVText_..." or
// "scrollHText_...".
#pragma once

#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"

namespace tarvo {

class UIScrollText final : public ScrollView {
 public:
  UIScrollText(ScrollDirection direction, Size size, TextStyle style = {});

  Text& getTextContainer() const { return *content().child<Text>(CONTAINER); }
  // Scrolls back to the start. It takes touches only while there is something to scroll.
  void setString(std::string text, bool rich = false);

 private:
  static constexpr std::string_view CONTAINER = "__scroll";

  NodePtr copy() const override { return std::make_shared<UIScrollText>(*this); }
  void arrange() override;
  void fitText();

  Size text_size_;
};

namespace utils {

// Shows the label's present text in a scrolling child, which later calls reuse.
void setTextScroll(Text& label, ScrollDirection direction);
// Gives the label its first font size back, then the overflow. The size is the one remembered on the first call, or
// else the label's own; a size given replaces the remembered one.
void setTextOverflow(Text& label, Overflow overflow, std::optional<double> font_size = std::nullopt);
// Takes a smaller font until the text fits the label's box.
inline void setTextShrink(Text& label) { setTextOverflow(label, Overflow::SHRINK); }

}  // namespace utils
}  // namespace tarvo
