/*
 * Shows either plain text in a label or markup in a rich text, which is added as part 1 on first
 * use and hidden when plain text returns. Its visibility decides which of the two richText() and
 * the measuring go by. The label holds the style for both, so style changes go there first and are
 * then copied to visible markup.
 */
#include "engine/widgets/text.h"

#include "engine/widgets/rich_text.h"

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

const std::string& Text::text() const { return richText() ? richText()->text() : label().text(); }

Size Text::textSize() const { return richText() ? richText()->textSize() * richText()->scale() : label().textSize(); }

RichText* Text::richText() const { return parts().size() > 1 && part(1).isVisible() ? &part<RichText>(1) : nullptr; }

RichText& Text::setMarkup(std::string markup) {
  RichText& rich = parts().size() > 1 ? part<RichText>(1) : addPart<RichText>();
  // Has to come before setVisible(), as richText() tests visibility. Markup that is already
  // showing keeps its own style; a new, hidden or empty one takes the label's.
  if (!richText() || rich.text().empty()) rich.setStyle(style());
  label().setText({});
  rich.setVisible(true);
  rich.setText(std::move(markup));
  if (fixedWidth() || fixedHeight()) applyNameRules();
  updateSize();
  return rich;
}

void Text::restyleMarkup() {
  if (RichText* rich = richText()) rich->setStyle(style());
}

void Text::dropMarkup() {
  if (RichText* rich = richText()) {
    rich->setText({});
    rich->setVisible(false);
  }
}

void Text::setText(std::string text) {
  dropMarkup();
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
  // Called while the text is still in place, so that the hook can read it; only then are label and
  // markup emptied. With no hook set, the text stays.
  widgetHooks().scroll_text(*this, vertical ? ScrollDirection::VERTICAL : ScrollDirection::HORIZONTAL);
  label().setText({});
  dropMarkup();
}

void Text::setStyle(TextStyle style) {
  label().setStyle(std::move(style));
  restyleMarkup();
  updateSize();
}

void Text::setFontSize(double size) {
  label().setFontSize(size);
  restyleMarkup();
  updateSize();
}

void Text::setTextColor(Color color) {
  label().setTextColor(color);
  restyleMarkup();
}

void Text::setOutline(double width, Color color) {
  label().setOutline(width, color);
  restyleMarkup();
}

void Text::setAlignment(HAlign horizontal, VAlign vertical) {
  label().setAlignment(horizontal, vertical);
  // Alignment moves the markup inside the box without changing its size.
  arrange();
}

void Text::setOverflow(Overflow overflow) {
  overflow_ = overflow;
  updateSize();
}

void Text::setMaxWidth(double width) {
  max_width_ = width;
  updateSize();
}

// Markup that is to shrink, or to be cut short, is scaled as a whole.
Size Text::measureMarkup(RichText& rich) {
  const bool shrinks = overflow_ != Overflow::WRAP;
  const bool one_line = shrinks && fixedHeight().value_or(0) < 2 * lineHeight(style());
  const std::optional<double> widest = fixedWidth() ? fixedWidth() : max_width_;
  rich.setFixedSize(one_line ? std::nullopt : fixedWidth(), std::nullopt);
  double scale = widest && rich.width() > *widest ? *widest / rich.width() : 1;
  // Replaces the width's scale only with a smaller one, so both limits hold. Markup of 300 by 60
  // in a box of 200 by 30 first gets 2/3, is still 40 high, and ends at 0.5.
  if (shrinks && fixedHeight() && rich.height() * scale > *fixedHeight()) scale = *fixedHeight() / rich.height();
  rich.setScale(scale);
  return rich.size() * scale;
}

void Text::arrange() {
  RichText* rich = richText();
  if (!rich) return;
  // The same fraction serves as the markup's anchor and as its place in the box, so matching edges
  // meet. The vertical one is turned over because y runs upward.
  const Vec2 anchor{static_cast<int>(horizontalAlignment()) / 2.0, 1 - static_cast<int>(verticalAlignment()) / 2.0};
  rich->setAlignment(horizontalAlignment());
  rich->setAnchor(anchor);
  rich->setPosition(width() * anchor.x, height() * anchor.y);
}

Size Text::measure() {
  if (RichText* rich = richText()) return measureMarkup(*rich);
  Size box{fixedWidth().value_or(0), fixedHeight().value_or(0)};
  Overflow overflow = overflow_;
  // A maximum width matters only when the text is wider and no width is fixed; shorter text keeps
  // its natural width.
  if (!fixedWidth() && max_width_ && measureText(text(), style()).width > *max_width_) {
    box.width = *max_width_;
    overflow = Overflow::SHRINK;
  }
  // SHRINK needs room for two lines; below that, or with no fixed height, the text shrinks on a
  // single line.
  if (overflow == Overflow::SHRINK && box.height < 2 * lineHeight(style())) overflow = Overflow::SHRINK_ONE_LINE;
  fitLabel(box, overflow);
  return label().size();
}

void Text::fitLabel(Size box, Overflow overflow) {
  if (label().overflow() != overflow) label().setOverflow(overflow);
  if (label().box() != box) label().setBox(box);
}

}  // namespace tarvo
