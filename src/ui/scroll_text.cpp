/*
 * Puts one text inside a scroll view and keeps the scrolled area as large as that text. New words
 * enter through setString, while the measuring is done in arrange, which hands over to fitText.
 * The utils functions work on plain labels: one lays such a view over a label, the other switches
 * overflow modes around a remembered font size.
 */
#include "ui/scroll_text.h"

#include "engine/widgets/placement.h"
#include "ui/text_effects.h"

namespace tarvo {

UIScrollText::UIScrollText(ScrollDirection direction, Size size, TextStyle style) : ScrollView(direction, size) {
  setScrollBarEnabled(false);
  Text& text = content().add<Text>("", std::move(style));
  text.setName(std::string(CONTAINER));
  text.setAnchor({0, 1});
}

void UIScrollText::setString(std::string text, bool rich) {
  utils::setWords(getTextContainer(), std::move(text), rich);
  updateSize();
  scrollToStart();
}

void UIScrollText::arrange() {
  ScrollView::arrange();
  // getTextContainer dereferences the child unchecked, so fitting has to wait until that child
  // exists.
  if (content().child(CONTAINER)) fitText();
}

void UIScrollText::fitText() {
  Text& text = getTextContainer();
  const bool vertical = direction() == ScrollDirection::VERTICAL;
  // The side across the scrolling is fixed and the other is free to grow: a vertical view of 300
  // by 100 gives the text a width of 300 and no set height.
  text.setFixedSize(vertical ? std::optional(width()) : std::nullopt,
                    vertical ? std::nullopt : std::optional(height()));
  // Stores the new size and compares the old one in one go, so the content is resized only after a
  // change.
  if (std::exchange(text_size_, text.size()) != text.size()) setContentSize(text.size());
  text.setPosition(0, content().height());
  setEnabled(maxScroll() != Vec2{});
}

void utils::setTextScroll(Text& label, ScrollDirection direction) {
  constexpr std::string_view NAME = "__scroll_widget";
  auto* view = label.child<UIScrollText>(NAME);
  if (!view) {
    view = &label.add<UIScrollText>(direction, label.size(), label.style());
    view->setName(std::string(NAME));
    // Direction, style and alignment are taken from the label when the view is made; a later call
    // changes the words alone.
    view->getTextContainer().setAlignment(label.horizontalAlignment());
    Placement& placement = view->addComponent<Placement>();
    placement.x = placement.y = Length{};
    placement.width = placement.height = Length{.share = 1};
  }
  view->setString(label.text(), label.richText() != nullptr);
}

namespace {

struct RememberedFontSize final : Component {
  explicit RememberedFontSize(double size) : size(size) {}
  std::unique_ptr<Component> cloneFor(Node&) const override { return std::make_unique<RememberedFontSize>(size); }
  double size;
};

}  // namespace

void utils::setTextOverflow(Text& label, Overflow overflow, std::optional<double> font_size) {
  const auto* remembered = label.component<RememberedFontSize>();
  const double size = font_size.value_or(remembered ? remembered->size : label.style().size);
  label.addComponent<RememberedFontSize>(size);
  label.setFontSize(size);
  label.setOverflow(overflow);
}

}  // namespace tarvo
