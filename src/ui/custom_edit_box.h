// A label that the player types into: a tap opens the keyboard, and the label shows the value, or a placeholder in
// its own colour while the value is empty.
//
//   CustomEditBox& name = CustomEditBox::promptOver(*name_text_);  // empty, the layout's text as placeholder
//   name.addEditEventListener(*this, [this](CustomEditBox& box, EditEvent event) { ... });
#pragma once

#include <optional>

#include "engine/widgets/text.h"
#include "engine/widgets/text_field.h"

namespace tarvo {

// What the keyboard is asked for beside the mode.
enum class InputFlag {
  SENSITIVE,  // no prediction and no learning of what is typed
  PASSWORD,   // a dot for each character
};

struct EditBoxLook {
  std::optional<Size> size{};  // of the field that takes the typing; the label's by default
  std::optional<Color> text_color{};
  std::optional<Color> placeholder_color{};  // the text colour by default
};

// It lives on its label, whose touches it takes; a hidden engine field does the typing.
class CustomEditBox final : public Component, public Owner {
 public:
  // The label becomes an edit box; one that is one already is given a new look.
  static CustomEditBox& createWithNode(Text& label, EditBoxLook look = {});
  // The label becomes an empty edit box whose placeholder is the text it had.
  static CustomEditBox& promptOver(Text& label, EditBoxLook look = {});
  // A new empty label under the parent.
  static CustomEditBox& create(Node& parent, Size size, TextStyle style = {});
  // Null for a label that is no edit box.
  static CustomEditBox* of(const Text& label) { return label.component<CustomEditBox>(); }

  Text& label() const { return label_; }
  // The engine field; callers may adjust it, for example its font colour.
  TextField& editbox() const { return editbox_; }

  // Never the placeholder.
  const std::string& getString() const { return editbox_.text(); }
  void setString(std::string text);
  const std::string& placeHolder() const { return placeholder_; }
  void setPlaceHolder(std::string text);
  void setPlaceHolderColor(Color color);
  void setMaxLength(int length) { editbox_.setMaxLength(length); }
  void setInputMode(TextField::Mode mode) { editbox_.setMode(mode); }
  void setInputFlag(InputFlag flag) { editbox_.setMasked(flag == InputFlag::PASSWORD); }

  bool isTyping() const { return editbox_.isVisible(); }
  // For screens that switch the label's touches off and open the keyboard from a button.
  void openIME();
  // After the box's own handling: at ENDED the value is already in place.
  void addEditEventListener(const Owner& owner, std::function<void(CustomEditBox&, EditEvent)> callback);

  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

  CustomEditBox(Text& label, TextField& editbox);

 private:
  void setLook(const EditBoxLook& look);
  void onEditEvent(EditEvent event);
  void show();

  Text& label_;
  TextField& editbox_;
  Color text_color_;
  Color placeholder_color_;
  std::string placeholder_;
  Callback<CustomEditBox&, EditEvent> callback_;
  bool adapts_width_ = false;  // a label without fixed sides keeps its size while it shows nothing
  bool adapts_height_ = false;
};

}  // namespace tarvo
