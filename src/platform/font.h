// A font file: its metrics, which do not depend on the size drawn, and its glyphs as coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/files.h"

namespace tarvo {

struct GlyphBitmap {
  int left = 0;  // from the pen to the top left pixel, y up
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // rows from the top down
};

class Font {
 public:
  using Glyph = unsigned;  // 0 is the font's mark for a character that it lacks

  static Result<std::unique_ptr<Font>> open(const Path& file);
  ~Font();

  Glyph glyphOf(char32_t character) const;

  // In ems. Ascent and descent include the gap between lines.
  double ascent() const;
  double descent() const;
  double advance(Glyph glyph) const;
  double kerning(Glyph left, Glyph right) const;

  // With an outline, the glyph is fattened by that many pixels all round. `stretch_x` widens the result.
  GlyphBitmap render(Glyph glyph, double em_pixels, double outline_pixels, int stretch_x);

 private:
  struct Native;
  explicit Font(std::unique_ptr<Native> native);

  std::unique_ptr<Native> native_;
};

}  // namespace tarvo
