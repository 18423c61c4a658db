/*
 * Splits text into lines that fit a width and measures the result, from letter widths alone.
 * breakLine() does the work: it walks a Pen over the text and returns one line together with the
 * place where the next one starts. breakLines() repeats this on the remaining text, and
 * measureText() combines the widest line with the number of lines.
 */
#include "engine/text.h"

#include <algorithm>
#include <limits>

#include "engine/typeface.h"

namespace tarvo {
namespace {

// So that a text fits a box of its own measured width.
constexpr double SLACK = 1e-6;

bool isCjk(char32_t character) {
  return (character >= 0x2e80 && character <= 0xd7af) || (character >= 0xf900 && character <= 0xffef);
}

bool mayStartLine(char32_t character) {
  return std::u32string_view(U"，。、；：！？）】》」』,.;:!?)").find(character) == std::u32string_view::npos;
}

bool isDigit(char32_t character) { return character >= '0' && character <= '9'; }

// "1.5 s" and "3 min" stay on one line: the word that starts `rest` is such a unit.
bool isUnitOfTime(std::string_view rest) {
  const size_t length = rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
  const std::string_view word = rest.substr(0, length);
  return word == "s" || word == "ms" || word == "min" || word == "h";
}

// Only a break next to a CJK character asks mayStartLine(); after a space any character may start
// a line. A `before` of 0 is the start of the text, where no break is possible.
bool mayBreakBetween(char32_t before, char32_t after) {
  if (before == ' ') return true;
  if (before == '-') return after < '0' || after > '9';  // a minus sign stays with its number
  return before != 0 && (isCjk(before) || isCjk(after)) && mayStartLine(after);
}

}  // namespace

double lineHeight(const TextStyle& style) {
  const Typeface& typeface = Typeface::named(style.font);
  return (typeface.ascent() + typeface.descent()) * style.size;
}

double baselineHeight(const TextStyle& style) { return Typeface::named(style.font).descent() * style.size; }

// With letters 10 wide, a space of 5 and a width of 30, "ab cd" overflows at "c", which ends at
// 35. The break noted in front of "c" then gives length 2, next 3 and width 20.
LineBreak breakLine(std::string_view text, const TextStyle& style, double width, bool may_cut_word) {
  LineBreak solid;  // up to the last letter that is no space
  std::optional<LineBreak> last_chance;
  char32_t previous = 0;
  char32_t last_solid = 0;
  Pen pen(text, Typeface::named(style.font), style.size);
  for (; pen.next(); previous = pen.letter().character) {
    const char32_t character = pen.letter().character;
    if (character == '\n') return {pen.begin(), pen.end(), pen.left()};
    if (character == ' ') continue;

    solid.next = pen.begin();
    const bool unit_of_number = previous == ' ' && isDigit(last_solid) && isUnitOfTime(text.substr(pen.begin()));
    // Noted before the overflow check, so that a break right in front of the overflowing letter
    // still counts.
    if (mayBreakBetween(previous, character) && !unit_of_number) last_chance = solid;
    last_solid = character;
    if (pen.right() > width + SLACK) {
      if (last_chance) return *last_chance;
      if (!may_cut_word) return {};
      // A first letter wider than the room gets past this and stays on the line, so a cut line is
      // never empty and breakLines() moves on.
      if (solid.length > 0) return solid;
    }
    solid = {pen.end(), pen.end(), pen.right()};
  }
  // Spaces at the end count, so that text can go on after them, but they never overflow.
  return pen.right() > width + SLACK ? LineBreak{solid.length, text.size(), solid.width}
                                     : LineBreak{text.size(), text.size(), pen.right()};
}

std::vector<TextLine> breakLines(std::string_view text, const TextStyle& style, double wrap_width) {
  const double room = wrap_width > 0 ? wrap_width : std::numeric_limits<double>::infinity();
  // Read before the loop uses up the text: "a\n" gives "a" and an empty line.
  const bool ends_in_empty_line = text.empty() || text.back() == '\n';
  std::vector<TextLine> lines;
  while (!text.empty()) {
    const LineBreak line = breakLine(text, style, room);
    lines.push_back({text.substr(0, line.length), line.width});
    text.remove_prefix(line.next);
  }
  if (ends_in_empty_line) lines.emplace_back();
  return lines;
}

Size measureText(std::string_view text, const TextStyle& style, double wrap_width) {
  const std::vector<TextLine> lines = breakLines(text, style, wrap_width);
  // max() needs at least one line, which breakLines() ensures. Three lines of height 20 with a
  // spacing of 4 make 68.
  return {std::ranges::max(lines, {}, &TextLine::width).width,
          static_cast<double>(lines.size()) * (lineHeight(style) + style.line_spacing) - style.line_spacing};
}

}  // namespace tarvo
