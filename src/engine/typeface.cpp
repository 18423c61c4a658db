/*
 * Loads fonts by path and finds the glyph, font and advance for each character. Typeface::named()
 * keeps one Typeface per path, which caches its letters and kernings. Pen::next() decodes the text
 * and adds up advances and kernings into places on the line.
 */
#include "engine/typeface.h"

#include <utf8.h>

#include <map>

#include "base/log.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "engine/text.h"

namespace tarvo {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xfffd;
constexpr double ADVANCE_WITHOUT_FONT = 0.5;

struct Typefaces {
  // A std::map leaves its elements in place, so references from named() stay valid when lookUp()
  // adds the fallback.
  std::map<std::string, Typeface, std::less<>> by_path;
};

std::unique_ptr<Font> openFont(std::string_view path) {
  const std::optional<Path> file = resources().find(path);
  auto font = file ? Font::open(*file) : Failure{fmt::format("missing font {}", path)};
  if (font) return std::move(*font);
  logError("{}", font.error());
  return nullptr;
}

char32_t decodeAt(std::string_view text, size_t& offset) {
  auto place = text.begin() + offset;
  try {
    const char32_t character = utf8::next(place, text.end());
    offset = static_cast<size_t>(place - text.begin());
    return character;
  } catch (const utf8::exception&) {
    // Skipping a single byte lets decoding resume at the next one: 0xc3 followed by "A" reads as
    // U+FFFD and then "A".
    ++offset;
    return REPLACEMENT_CHARACTER;
  }
}

}  // namespace

Typeface& Typeface::named(std::string_view path) {
  auto& known = service<Typefaces>().by_path;
  const auto found = known.find(path);
  return found != known.end() ? found->second : known.try_emplace(std::string(path), openFont(path)).first->second;
}

const Letter& Typeface::letter(char32_t character) {
  const auto found = letters_.find(character);
  return found != letters_.end() ? found->second : letters_[character] = lookUp(character);
}

double Typeface::kerning(const Letter& left, const Letter& right) {
  if (!right.font || left.font != right.font) return 0;
  // Not cached, since kernings_ is keyed by glyph numbers alone and another font numbers its
  // glyphs differently.
  if (right.font != font_.get()) return right.font->kerning(left.glyph, right.glyph);  // the fallback's, which is rare
  const std::uint64_t pair = std::uint64_t{left.glyph} << 32 | right.glyph;
  const auto found = kernings_.find(pair);
  return found != kernings_.end() ? found->second : kernings_[pair] = font_->kerning(left.glyph, right.glyph);
}

Letter Typeface::lookUp(char32_t character) const {
  // The letter's character becomes a space as well, so breakLine() treats a tab like a space.
  if (character == '\t') return lookUp(' ');
  if (character < ' ') return {character};
  Font* font = font_.get();
  if (!font) return {.character = character, .advance = ADVANCE_WITHOUT_FONT};
  if (font->glyphOf(character) == 0) {
    Font* fallback = named(FONT_FALLBACK).font_.get();
    if (fallback && fallback->glyphOf(character) != 0) font = fallback;
  }
  const Font::Glyph glyph = font->glyphOf(character);
  return {character, font, glyph, font->advance(glyph)};
}

bool Pen::next() {
  if (end_ >= text_.size()) return false;
  begin_ = end_;
  // right() still refers to the old letter here, so this must come before the exchange. With an
  // advance of 0.5, a font size of 20 and a kerning of -0.05, the second letter starts at 10 - 1 =
  // 9.
  left_ = right();
  const Letter previous = std::exchange(letter_, typeface_.letter(decodeAt(text_, end_)));
  left_ += typeface_.kerning(previous, letter_) * font_size_;
  return true;
}

}  // namespace tarvo
