/*
 * Turns an existing label into a text input by pairing it with an engine field that stays hidden
 * until it is needed. A tap empties the label and reveals the field; the ENDED event hides the
 * field again and writes the value back to the label. The field holds the value throughout while
 * the label displays it, and the field's visibility doubles as the typing flag that the setters
 * consult before they repaint.
 */
#include "ui/custom_edit_box.h"

#include "base/markup.h"

namespace tarvo {
namespace {

constexpr std::string_view EDITBOX_NAME = "__editbox";

}  // namespace

CustomEditBox::CustomEditBox(Text& label, TextField& editbox)
    : label_(label), editbox_(editbox), text_color_(label.style().color), placeholder_color_(text_color_) {}

CustomEditBox& CustomEditBox::createWithNode(Text& label, EditBoxLook look) {
  if (CustomEditBox* box = of(label)) {
    box->setLook(look);
    return *box;
  }
  TextStyle style = label.style();
  style.color = look.text_color.value_or(style.color);
  auto& editbox = label.add<TextField>(style, look.size.value_or(label.size()));
  editbox.setName(std::string(EDITBOX_NAME));
  editbox.setAlignment(label.horizontalAlignment());
  CustomEditBox& box = label.addComponent<CustomEditBox>(label, editbox);
  box.setLook(look);
  // Recorded while the label still has its own sizing: openIME() fixes both sides, and after that
  // the label can no longer tell which of them followed the content.
  box.adapts_width_ = !label.fixedWidth();
  box.adapts_height_ = !label.fixedHeight();
  editbox.setText(label.text());
  editbox.setVisible(false);
  editbox.setTouchEnabled(false);
  editbox.onEdit(box, [&box](EditEvent event) { box.onEditEvent(event); });
  label.onTap(box, [&box] { box.openIME(); });
  return box;
}

CustomEditBox& CustomEditBox::promptOver(Text& label, EditBoxLook look) {
  // Copied first, because createWithNode() makes this text the field's value and setString("")
  // then wipes it from the label.
  std::string placeholder = label.text();
  CustomEditBox& box = createWithNode(label, look);
  box.setPlaceHolder(std::move(placeholder));
  box.setString("");
  return box;
}

CustomEditBox& CustomEditBox::create(Node& parent, Size size, TextStyle style) {
  Text& label = parent.add<Text>("", std::move(style));
  label.setSize(size);
  return createWithNode(label);
}

void CustomEditBox::setLook(const EditBoxLook& look) {
  const Size size = look.size.value_or(editbox_.size());
  editbox_.setSize(size);
  // A label that follows its content stands on its base line.
  editbox_.setPosition(size.width / 2, label_.fixedHeight() ? size.height / 2 : 0);
  text_color_ = look.text_color.value_or(text_color_);
  // Without a placeholder colour the look resets it to the text colour, so one set earlier by
  // setPlaceHolderColor() is lost; the text colour and the size, by contrast, keep their former
  // values.
  placeholder_color_ = look.placeholder_color.value_or(text_color_);
  editbox_.setTextColor(text_color_);
}

void CustomEditBox::setString(std::string text) {
  editbox_.setText(std::move(text));
  if (!isTyping()) show();
}

void CustomEditBox::setPlaceHolder(std::string text) {
  placeholder_ = std::move(text);
  if (!isTyping()) show();
}

void CustomEditBox::setPlaceHolderColor(Color color) {
  placeholder_color_ = color;
  if (!isTyping()) show();
}

void CustomEditBox::show() {
  const bool empty = editbox_.text().empty();
  label_.setTextColor(empty ? placeholder_color_ : text_color_);
  label_.setText(empty ? placeholder_ : editbox_.text());
}

void CustomEditBox::openIME() {
  if (isTyping()) return;
  // Read before the text is cleared, or a label that adapts to its content would be measured
  // empty.
  const Size kept = label_.size();
  label_.setFixedSize(kept.width, kept.height);
  label_.setText({});
  editbox_.setVisible(true);
  editbox_.setTouchEnabled(true);
  editbox_.beginEditing();
}

void CustomEditBox::addEditEventListener(const Owner& owner, std::function<void(CustomEditBox&, EditEvent)> callback) {
  callback_ = {owner, std::move(callback)};
}

void CustomEditBox::onEditEvent(EditEvent event) {
  if (event == EditEvent::ENDED) {
    editbox_.setTouchEnabled(false);
    // Must come before setString(), which repaints the label only when isTyping() is false.
    editbox_.setVisible(false);
    label_.setFixedSize(adapts_width_ ? std::nullopt : label_.fixedWidth(),
                        adapts_height_ ? std::nullopt : label_.fixedHeight());
    // Another player reads this text: tags that it carries must not become markup.
    setString(maskTags(editbox_.text()));
  }
  callback_(*this, event);
}

}  // namespace tarvo
