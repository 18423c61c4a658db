#include "engine/widgets/text.h"

namespace tarvo {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

}  // namespace

Text::Text(std::string text, TextStyle style) {
  setAnchor({0.5, 0.5});
  addPart<Label>(std::move(text), std::move(style)).setAnchor({0, 0});
  setAlignment(HAlign::LEFT);
  updateSize();
}

void Text::setText(std::string text) {
  label().setText(std::move(text));
  if (fixedWidth() || fixedHeight()) applyNameRules();
  updateSize();
}

void Text::applyNameRules() {
  if (contains(name(), "shrinkText_")) {
    overflow_ = Overflow::SHRINK;
    return;
  }
  const bool vertical = contains(name(), "scrollVText_");
  if (!(vertical || contains(name(), "scrollHText_")) || !widgetHooks().scroll_text) return;
  widgetHooks().scroll_text(*this, vertical ? ScrollDirection::VERTICAL : ScrollDirection::HORIZONTAL);
  label().setText({});
}

void Text::setStyle(TextStyle style) {
  label().setStyle(std::move(style));
  updateSize();
}

void Text::setFontSize(double size) {
  label().setFontSize(size);
  updateSize();
}

void Text::setAlignment(HAlign horizontal, VAlign vertical) { label().setAlignment(horizontal, vertical); }

void Text::setOverflow(Overflow overflow) {
  overflow_ = overflow;
  updateSize();
}

void Text::setMaxWidth(double width) {
  max_width_ = width;
  updateSize();
}

Size Text::measure() {
  Size box{fixedWidth().value_or(0), fixedHeight().value_or(0)};
  Overflow overflow = overflow_;
  if (!fixedWidth() && max_width_ && measureText(text(), style()).width > *max_width_) {
    box.width = *max_width_;
    overflow = Overflow::SHRINK;
  }
  if (overflow == Overflow::SHRINK && box.height < 2 * lineHeight(style())) overflow = Overflow::SHRINK_ONE_LINE;
  fitLabel(box, overflow);
  return label().size();
}

void Text::fitLabel(Size box, Overflow overflow) {
  if (label().overflow() != overflow) label().setOverflow(overflow);
  if (label().box() != box) label().setBox(box);
}

}  // namespace tarvo
