// A box that the player types into.
#pragma once

#include "engine/label.h"
#include "engine/widgets/image.h"

namespace tarvo {

enum class EditEvent { BEGAN, CHANGED, RETURN, ENDED };

// Anchored at its middle. A tap starts typing; Enter, Escape or a touch elsewhere ends it. Ctrl+A selects the whole
// text, which what is typed or pasted next replaces and Backspace or Delete erases; a move of the caret lets it go.
class TextField : public Panel {
 public:
  enum class Mode { SINGLE_LINE, MULTI_LINE, NUMERIC, EMAIL };

  explicit TextField(TextStyle style = {}, Size size = {});

  const std::string& text() const { return text_; }
  // Sets the value as it stands, and sends no event.
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string text);
  void setPlaceholderColor(Color color);
  void setTextColor(Color color);
  void setAlignment(HAlign alignment);
  void setPadding(double padding);

  void setMode(Mode mode);
  // Shows a dot for each character.
  bool isMasked() const { return masked_; }
  void setMasked(bool masked);
  // For what other players will read: when typing ends, the brackets of markup tags become '*'.
  void setMasksTags(bool masks) { masks_tags_ = masks; }
  // In characters; 0 for no limit.
  void setMaxLength(int length) { max_length_ = length; }

  bool isEditing() const { return live_.editing; }
  bool isAllSelected() const { return all_selected_; }
  void beginEditing();
  void endEditing();
  TextField& onEdit(const Owner& owner, std::function<void(EditEvent)> callback);

 protected:
  NodePtr copy() const override { return std::make_shared<TextField>(*this); }
  void arrange() override;
  void onExit() override;
  void onTouchEvent(const TouchEvent& event) override;

 private:
  struct Live {
    Callback<EditEvent> callback;
    Owner session;  // owns the keyboard and the watch for touches elsewhere
    bool editing = false;
  };

  Node& viewport() const { return part(0); }
  Panel& highlight() const { return static_cast<Panel&>(*viewport().children().front()); }
  Label& label() const { return static_cast<Label&>(*viewport().children()[1]); }
  Panel& caret() const { return static_cast<Panel&>(*viewport().children().back()); }

  void insert(std::string_view typed);
  bool accepts(std::string_view character) const;
  bool handleKey(Key key);
  bool handleSelectionKey(Key key);
  void erase(size_t from, size_t to);
  void moveCaret(size_t offset);
  void selectAll(bool selected);
  void onFocusLost();
  std::string shown(std::string_view text) const;
  Vec2 caretPoint(size_t offset) const;
  size_t offsetNearest(Vec2 point) const;
  void refresh();

  std::string text_;
  std::string placeholder_;
  size_t caret_offset_ = 0;  // in bytes
  Color text_color_;
  Color placeholder_color_ = colors::GRAY;
  HAlign alignment_ = HAlign::LEFT;
  double padding_ = 0;
  Mode mode_ = Mode::SINGLE_LINE;
  bool masked_ = false;
  bool masks_tags_ = false;
  int max_length_ = 0;
  bool all_selected_ = false;
  NotCloned<Live> live_;
};

using EditBox = TextField;

}  // namespace tarvo
