/*
 * Turns typed text, keys and taps into edits of one UTF-8 string, and draws a label, a selection
 * panel and a blinking caret from it. Input arrives through the handlers that beginEditing()
 * registers, changes text_ in insert() or erase(), and goes by moveCaret() to refresh(), which
 * rebuilds the picture from the fields. The caret is a byte offset and must lie on a character
 * boundary inside text_. A session lasts while live_.editing is set; whichever way it ends, the
 * flag is cleared once, so one BEGAN gets at most one ENDED.
 */
#include "engine/widgets/text_field.h"

#include <cctype>
#include <limits>

#include "base/markup.h"
#include "base/utf8.h"
#include "engine/director.h"
#include "engine/input.h"

namespace tarvo {
namespace {

// Three bytes in UTF-8, so an offset into masked text differs from one into text_; caretPoint()
// converts.
constexpr std::string_view MASK = "•";
constexpr double CARET_WIDTH = 2;
constexpr double BLINK_SECONDS = 0.5;
constexpr Color SELECTION{80, 140, 255, 110};
constexpr size_t MAX_BYTES = 4096;  // whatever is pasted

// Continuation bytes look like 10xxxxxx: 0xe2 & 0xc0 is 0xc0 and starts a character, 0x82 & 0xc0
// is 0x80 and does not.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; }

// In "a€b", where the euro sign takes three bytes, the steps are 0, 1, 4, 5; at the end the offset
// stays put.
size_t nextBoundary(std::string_view text, size_t offset) {
  if (offset < text.size()) ++offset;
  while (offset < text.size() && !startsCharacter(text[offset])) ++offset;
  return offset;
}

// The way back in "a€b" is 5, 4, 1, 0, and 0 stays 0.
size_t previousBoundary(std::string_view text, size_t offset) {
  if (offset > 0) --offset;
  while (offset > 0 && !startsCharacter(text[offset])) --offset;
  return offset;
}

// Measuring leaves trailing spaces out, so it is done with a letter behind them.
double advanceOf(std::string_view text, const TextStyle& style) {
  return measureText(std::string(text) + '|', style).width - measureText("|", style).width;
}

}  // namespace

TextField::TextField(TextStyle style, Size size) : text_color_(style.color) {
  setAnchor({0.5, 0.5});
  setTouchEnabled(true);
  addPart().setClipsChildren(true);
  // highlight(), label() and caret() find these children by position (first, second, last), so the
  // order of adding must stay.
  viewport().add<Panel>().setAnchor({0, 1});
  viewport().add<Label>("", style).setAnchor({0, 1});
  viewport().add<Panel>(Size{CARET_WIDTH, lineHeight(style)}).setAnchor({0, 1});
  // Comes last because it runs arrange() and refresh(), which touch all three children.
  setFixedSize(size.width, size.height);
}

void TextField::setText(std::string text) {
  text_ = std::move(text);
  all_selected_ = false;
  moveCaret(text_.size());
}

void TextField::setPlaceholder(std::string text) {
  placeholder_ = std::move(text);
  refresh();
}

void TextField::setPlaceholderColor(Color color) {
  placeholder_color_ = color;
  refresh();
}

void TextField::setTextColor(Color color) {
  text_color_ = color;
  refresh();
}

void TextField::setAlignment(HAlign alignment) {
  alignment_ = alignment;
  refresh();
}

void TextField::setPadding(double padding) {
  padding_ = padding;
  arrange();
}

// The mode decides the vertical margin and the label's box, so refresh() alone would keep the old
// layout.
void TextField::setMode(Mode mode) {
  mode_ = mode;
  arrange();
}

void TextField::setMasked(bool masked) {
  masked_ = masked;
  refresh();
}

TextField& TextField::onEdit(const Owner& owner, std::function<void(EditEvent)> callback) {
  live_.callback = {owner, std::move(callback)};
  return *this;
}

void TextField::arrange() {
  const Vec2 margin{padding_, mode_ == Mode::MULTI_LINE ? padding_ : 0};
  viewport().setPosition(margin);
  viewport().setSize({std::max(0.0, width() - 2 * margin.x), std::max(0.0, height() - 2 * margin.y)});
  // Wrapped lines leave room for the caret behind a full line: a field 200 wide with padding 10
  // has a viewport of 180 and wraps at 178.
  label().setBox({mode_ == Mode::MULTI_LINE ? std::max(0.0, viewport().width() - CARET_WIDTH) : 0, 0});
  refresh();
}

void TextField::onTouchEvent(const TouchEvent& event) {
  if (event.phase == TouchPhase::ENDED) {
    // The first tap goes to the end; a later one picks a place.
    if (isEditing()) {
      all_selected_ = false;
      // Offsets are sought from the label's top left with y falling, so the height comes off: in a
      // label 40 high, a local y of 30 becomes -10.
      moveCaret(offsetNearest(label().toLocal(event.touch.location) - Vec2{0, label().height()}));
    }
    beginEditing();
  }
  Panel::onTouchEvent(event);
}

void TextField::beginEditing() {
  if (isEditing()) return;
  input().setTextFocus(live_.session, {.typed = [this](std::string_view typed) { insert(typed); },
                                       .key = [this](Key key) { return handleKey(key); },
                                       .lost = [this] { onFocusLost(); }});
  // Returning false leaves the touch to whatever lies under it, so the tap that ends typing can
  // still press a button.
  const auto end_if_elsewhere = [this](const Touch& touch) {
    if (!hitTest(touch.location)) endEditing();
    return false;
  };
  director().overlay().addTouchListener(live_.session, {.began = end_if_elsewhere, .swallow = false, .anywhere = true});
  // Set before moveCaret(), since refresh() shows the caret only while editing.
  live_.editing = true;
  moveCaret(text_.size());
  live_.callback(EditEvent::BEGAN);
}

void TextField::endEditing() {
  if (!isEditing()) return;
  input().clearTextFocus();
  // If clearing the focus has already called the lost handler, this second call finds editing
  // false and does nothing.
  onFocusLost();
}

void TextField::onFocusLost() {
  if (!std::exchange(live_.editing, false)) return;
  live_.session.dropCallbacks();
  all_selected_ = false;
  // Done before the refresh and the event, so both the screen and an ENDED callback get the masked
  // text.
  if (masks_tags_) text_ = maskTags(std::move(text_));
  refresh();
  live_.callback(EditEvent::ENDED);
}

// A field that leaves the screen lets go of the keyboard without an event: its listener is on the way out too.
void TextField::onExit() {
  Panel::onExit();
  if (!std::exchange(live_.editing, false)) return;
  live_.session.dropCallbacks();
  all_selected_ = false;
  refresh();
}

bool TextField::accepts(std::string_view character) const {
  // The cctype functions are undefined for negative values, which a plain char can hold for bytes
  // from 0x80 up.
  const auto first = static_cast<unsigned char>(character.front());
  if (first == '\n') return mode_ == Mode::MULTI_LINE;
  if (mode_ == Mode::NUMERIC) return std::isdigit(first);
  if (mode_ == Mode::EMAIL) return std::isgraph(first);
  return !std::iscntrl(first) && startsCharacter(character.front());
}

// What is typed over a selection takes its place, with the room that the selection leaves. Both sides of the choice are
// views: with a literal on one side it would make a copy of the text, which is gone before the room is counted.
void TextField::insert(std::string_view typed) {
  const std::string_view kept = all_selected_ ? std::string_view() : std::string_view(text_);
  // With a limit of 10 and 8 characters kept, 2 more fit; with all selected nothing is kept and 10
  // fit.
  int room = max_length_ > 0 ? max_length_ - utils::utfStrLen(kept) : std::numeric_limits<int>::max();
  std::string accepted;
  for (size_t at = 0; at < typed.size() && room > 0; at = nextBoundary(typed, at)) {
    const std::string_view character = typed.substr(at, nextBoundary(typed, at) - at);
    if (kept.size() + accepted.size() + character.size() > MAX_BYTES) break;
    // A refused character is skipped and costs no room: "1a2" typed into a NUMERIC field with room
    // for two gives "12".
    if (!accepts(character)) continue;
    accepted += character;
    --room;
  }
  // When nothing is accepted, a selection survives and no CHANGED is sent.
  if (accepted.empty()) return;
  if (std::exchange(all_selected_, false)) {
    text_.clear();
    // The caret stood at the end of the old text; inserting there in the emptied string would
    // throw.
    caret_offset_ = 0;
  }
  text_.insert(caret_offset_, accepted);
  moveCaret(caret_offset_ + accepted.size());
  live_.callback(EditEvent::CHANGED);
}

void TextField::erase(size_t from, size_t to) {
  // Backspace at the start and Delete at the end arrive here with an empty range, and send no
  // event.
  if (from == to) return;
  text_.erase(from, to - from);
  moveCaret(from);
  live_.callback(EditEvent::CHANGED);
}

// Ctrl+A selects all; a key that moves the caret or erases lets the selection go, to the side it moves to or with the
// text. A newline typed over the selection takes its place, as any character does.
bool TextField::handleSelectionKey(Key key) {
  if (key == Key::SELECT_ALL) {
    selectAll(!text_.empty());
    return true;
  }
  // Enter keeps the selection for insert() to replace. Other keys drop it here, and those not
  // handled below go on to handleKey() as usual.
  if (key == Key::ENTER || !std::exchange(all_selected_, false)) return false;
  switch (key) {
    case Key::BACKSPACE:
    case Key::DELETE:
      erase(0, text_.size());
      return true;
    case Key::LEFT:
    case Key::RIGHT:
      moveCaret(key == Key::LEFT ? 0 : text_.size());
      return true;
    default:
      return false;
  }
}

bool TextField::handleKey(Key key) {
  if (handleSelectionKey(key)) return true;
  const double line = lineHeight(label().style());
  switch (key) {
    case Key::ENTER:
      if (mode_ == Mode::MULTI_LINE) {
        insert("\n");
        break;
      }
      // Outside MULTI_LINE, Enter sends RETURN first and then falls through to end the session,
      // which sends ENDED.
      live_.callback(EditEvent::RETURN);
      [[fallthrough]];
    case Key::BACK:
    case Key::TAB:
      endEditing();
      break;
    case Key::BACKSPACE:
      erase(previousBoundary(text_, caret_offset_), caret_offset_);
      break;
    case Key::DELETE:
      erase(caret_offset_, nextBoundary(text_, caret_offset_));
      break;
    case Key::LEFT:
    case Key::RIGHT:
      moveCaret((key == Key::LEFT ? previousBoundary : nextBoundary)(text_, caret_offset_));
      break;
    case Key::UP:
    case Key::DOWN:
      moveCaret(offsetNearest(caretPoint(caret_offset_) + Vec2{0, key == Key::UP ? line / 2 : -1.5 * line}));
      break;
    case Key::HOME:
    case Key::END:
      moveCaret(key == Key::HOME ? 0 : text_.size());
      break;
    case Key::SELECT_ALL:
      break;
  }
  return true;
}

void TextField::moveCaret(size_t offset) {
  caret_offset_ = offset;
  refresh();
}

void TextField::selectAll(bool selected) {
  all_selected_ = selected;
  moveCaret(text_.size());
}

std::string TextField::shown(std::string_view text) const {
  if (!masked_) return std::string(text);
  std::string dots;
  for (int count = utils::utfStrLen(text); count > 0; --count) dots += MASK;
  return dots;
}

// The top of a caret at that offset, from the top left of the label.
Vec2 TextField::caretPoint(size_t offset) const {
  const TextStyle& style = label().style();
  const std::string whole = shown(text_);
  // Masking the part before the offset gives its length as shown: offset 4 in a masked "a€b" lies
  // behind two dots, at byte 6.
  const char* const at = whole.data() + shown(std::string_view(text_).substr(0, offset)).size();
  const char* line_start = whole.data();
  double y = 0;
  for (const TextLine& line : breakLines(whole, style, label().box().width)) {
    // The lines are compared by where they point into whole. A caret exactly at a wrap counts as
    // the start of the later line.
    if (line.text.data() <= line_start || line.text.data() > at) continue;
    line_start = line.text.data();
    y -= lineHeight(style) + style.line_spacing;
  }
  // The empty line after a last newline points nowhere into the text.
  if (at > line_start && at[-1] == '\n') return {0, y - lineHeight(style) - style.line_spacing};
  return {advanceOf({line_start, at}, style), y};
}

size_t TextField::offsetNearest(Vec2 point) const {
  const double line = lineHeight(label().style());
  size_t nearest = 0;
  double least = std::numeric_limits<double>::max();
  for (size_t offset = 0;; offset = nextBoundary(text_, offset)) {
    const Vec2 away = caretPoint(offset) - Vec2{0, line / 2} - point;
    const double cost = std::abs(away.x) + std::round(std::abs(away.y) / line) * 1e6;  // the line counts first
    if (cost < least) std::tie(least, nearest) = std::pair(cost, offset);
    if (offset == text_.size()) return nearest;
  }
}

void TextField::refresh() {
  label().setText(text_.empty() ? placeholder_ : shown(text_));
  label().setTextColor(text_.empty() ? placeholder_color_ : text_color_);

  // The text slides just far enough to keep the caret in view.
  const Vec2 at = isEditing() ? caretPoint(caret_offset_) : Vec2{};
  const Size room = viewport().size();
  const double spare = std::max(0.0, room.width - CARET_WIDTH - label().width());
  Vec2 corner{alignment_ == HAlign::LEFT ? 0 : alignment_ == HAlign::CENTER ? spare / 2 : spare, room.height};
  if (mode_ == Mode::MULTI_LINE) {
    // Lifts the text until the caret's bottom is at 0 or above: in a room 60 high, a caret 20 high
    // at -60 moves the corner from 60 to 80.
    corner.y = std::max(corner.y, caret().height() - at.y);
  } else {
    // In a room 100 wide a caret at 150 puts the corner at -52, so the caret shows at 98, just
    // inside the edge.
    corner = {std::min(corner.x, room.width - CARET_WIDTH - at.x), (room.height + caret().height()) / 2};
  }
  label().setPosition(corner);
  highlight().setPosition(corner);
  highlight().setSize(label().size());
  highlight().setFill(SELECTION);
  highlight().setVisible(all_selected_);

  caret().setPosition(corner + at);
  caret().setFill(text_color_);
  caret().setVisible(isEditing());
  // Without this each refresh would add another blink loop. The new one starts with show(), so the
  // caret is visible right after a key.
  caret().stopAllActions();
  if (!isEditing()) return;
  using namespace action;
  caret().runAction(repeatForever(sequence({show(), delay(BLINK_SECONDS), hide(), delay(BLINK_SECONDS)})));
}

}  // namespace tarvo
