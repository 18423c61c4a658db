// Text styles, and the measuring and breaking of UTF-8 text. All of it works without drawing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"

namespace tarvo {

inline constexpr std::string_view FONT_REGULAR = "fonts/regular.ttf";
inline constexpr std::string_view FONT_BOLD = "fonts/bold.ttf";
inline constexpr std::string_view FONT_BLACK = "fonts/black.ttf";
// Supplies the characters that a style's own font lacks.
inline constexpr std::string_view FONT_FALLBACK = "fonts/cjk.ttc";

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };

struct TextStyle {
  std::string font{FONT_BOLD};
  double size = 22;  // the em, in points
  Color color = colors::WHITE;
  std::optional<Color> bottom_color = {};  // makes the letters a gradient from `color` down to this
  double outline = 0;                      // its width in points; it takes no room in the layout
  Color outline_color{26, 18, 8, 255};
  Vec2 shadow_offset = {};  // zero for no shadow
  Color shadow_color{0, 0, 0, 140};
  double line_spacing = 0;  // extra points between lines
  bool underline = false;
};

// The height of one line's box, and how far above that box's bottom the letters stand.
double lineHeight(const TextStyle& style);
double baselineHeight(const TextStyle& style);

// The size of a text, wrapped at `wrap_width` if that is above 0. An empty text is one line high.
Size measureText(std::string_view text, const TextStyle& style, double wrap_width = 0);

struct LineBreak {
  size_t length = 0;  // the bytes that go on this line
  size_t next = 0;    // where the next line starts: past the spaces or the newline at the break
  double width = 0;
};

// The first line of a text that has `width` points of room. Lines break at newlines, after spaces and hyphens, and
// between CJK characters. A first word that does not fit is cut if `may_cut_word`; otherwise the line is left empty.
LineBreak breakLine(std::string_view text, const TextStyle& style, double width, bool may_cut_word = true);

struct TextLine {
  std::string_view text;
  double width = 0;
};

// All the lines of a text: at least one.
std::vector<TextLine> breakLines(std::string_view text, const TextStyle& style, double wrap_width = 0);

}  // namespace tarvo
