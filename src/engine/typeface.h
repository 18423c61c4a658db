// Turns text into glyphs, from a font or its fallback. For the engine's own use: screens use text.h and labels.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/font.h"

namespace tarvo {

struct Letter {
  char32_t character = 0;
  Font* font = nullptr;  // null when there is nothing to draw
  Font::Glyph glyph = 0;
  double advance = 0;  // in ems
};

class Typeface {
 public:
  // A font that cannot be read is logged once. Its text is not drawn, but still takes room.
  static Typeface& named(std::string_view path);

  explicit Typeface(std::unique_ptr<Font> font) : font_(std::move(font)) {}

  // In ems.
  double ascent() const { return font_ ? font_->ascent() : 1; }
  double descent() const { return font_ ? font_->descent() : 0.2; }
  const Letter& letter(char32_t character);
  // In ems, between two letters of one font.
  double kerning(const Letter& left, const Letter& right);

 private:
  Letter lookUp(char32_t character) const;

  std::unique_ptr<Font> font_;
  std::unordered_map<char32_t, Letter> letters_;
  std::unordered_map<std::uint64_t, double> kernings_;  // by the pair of glyphs
};

// Walks along a text, letter by letter, with kerning. Malformed bytes read as U+FFFD.
class Pen {
 public:
  Pen(std::string_view text, Typeface& typeface, double font_size)
      : text_(text), typeface_(typeface), font_size_(font_size) {}

  // Moves to the next letter; false at the end.
  bool next();

  const Letter& letter() const { return letter_; }
  // The letter's bytes in the text, and its span on the line in points.
  size_t begin() const { return begin_; }
  size_t end() const { return end_; }
  double left() const { return left_; }
  double right() const { return left_ + letter_.advance * font_size_; }

 private:
  std::string_view text_;
  Typeface& typeface_;
  double font_size_;
  Letter letter_;
  size_t begin_ = 0;
  size_t end_ = 0;
  double left_ = 0;
};

}  // namespace tarvo
