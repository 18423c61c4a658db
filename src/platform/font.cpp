/*
 * Opens a font file with FreeType, then measures its glyphs in ems and renders them to coverage
 * bitmaps in pixels. Measurements come from the face's unscaled design units, so they hold at
 * whatever size was last rendered. Rendering changes the size and stroker that a font's calls
 * share, so two renders of one font must not overlap.
 */
#include "platform/font.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

namespace tarvo {
namespace {

constexpr FT_Fixed FIXED_ONE = 0x10000;
constexpr double LINE_GAP_BELOW = 0.25;  // the share that puts capitals in the middle of their line

FT_F26Dot6 to64ths(double pixels) { return std::lround(pixels * 64); }

GlyphBitmap copyOf(const FT_BitmapGlyphRec& glyph) {
  const FT_Bitmap& source = glyph.bitmap;
  GlyphBitmap bitmap{glyph.left, glyph.top, static_cast<int>(source.width), static_cast<int>(source.rows)};
  // Rows in the source lie `pitch` bytes apart, which may exceed the width; the copy is packed
  // without padding. A glyph without ink, such as a space, copies nothing.
  for (int row = 0; row < bitmap.height && bitmap.width > 0; ++row) {
    const unsigned char* start = source.buffer + row * source.pitch;
    bitmap.coverage.insert(bitmap.coverage.end(), start, start + bitmap.width);
  }
  return bitmap;
}

}  // namespace

struct Font::Native {
  ~Native() {
    // The stroker goes first, since it frees itself through the library.
    FT_Stroker_Done(stroker);
    FT_Done_FreeType(library);  // closes the face too
  }

  double toEms(FT_Long units) const { return static_cast<double>(units) / face->units_per_EM; }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  double em_pixels = 0;
};

Result<std::unique_ptr<Font>> Font::open(const Path& file) {
  auto native = std::make_unique<Native>();
  if (FT_Init_FreeType(&native->library) || FT_Stroker_New(native->library, &native->stroker) ||
      FT_New_Face(native->library, file.c_str(), 0, &native->face) || !FT_IS_SCALABLE(native->face)) {
    return Failure{fmt::format("{}: not a scalable font", file.string())};
  }
  return std::unique_ptr<Font>(new Font(std::move(native)));
}

Font::Font(std::unique_ptr<Native> native) : native_(std::move(native)) {}
Font::~Font() = default;

Font::Glyph Font::glyphOf(char32_t character) const { return FT_Get_Char_Index(native_->face, character); }

double Font::ascent() const { return native_->toEms(native_->face->height) - descent(); }

// With 1000 units per em, height 1200, ascender 900 and descender -200, the gap is 100: descent is
// 0.2 + 0.025 = 0.225 and ascent the remaining 0.975.
double Font::descent() const {
  const FT_Face face = native_->face;
  const int line_gap = face->height - (face->ascender - face->descender);
  return native_->toEms(-face->descender) + native_->toEms(line_gap) * LINE_GAP_BELOW;
}

double Font::advance(Glyph glyph) const {
  FT_Fixed units = 0;
  FT_Get_Advance(native_->face, glyph, FT_LOAD_NO_SCALE, &units);
  return native_->toEms(units);
}

double Font::kerning(Glyph left, Glyph right) const {
  FT_Vector units{};
  FT_Get_Kerning(native_->face, left, right, FT_KERNING_UNSCALED, &units);
  return native_->toEms(units.x);
}

GlyphBitmap Font::render(Glyph glyph, double em_pixels, double outline_pixels, int stretch_x) {
  const FT_Face face = native_->face;
  // At 72 dpi a point is a pixel.
  if (std::exchange(native_->em_pixels, em_pixels) != em_pixels) FT_Set_Char_Size(face, 0, to64ths(em_pixels), 72, 72);
  // Light hinting snaps only heights, so the widths stay those that were measured.
  FT_Glyph shape = nullptr;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) || FT_Get_Glyph(face->glyph, &shape))
    return {};

  if (outline_pixels > 0) {
    FT_Stroker_Set(native_->stroker, to64ths(outline_pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Replaces the shape with its outer border, freeing the old one.
    FT_Glyph_StrokeBorder(&shape, native_->stroker, false, true);
  }
  // Stretching after stroking widens the outline along with the glyph.
  FT_Matrix stretch{stretch_x * FIXED_ONE, 0, 0, FIXED_ONE};
  FT_Glyph_Transform(shape, &stretch, nullptr);
  GlyphBitmap bitmap;
  // Success swaps the outline for a bitmap glyph; on failure `shape` is still the outline, so
  // either way one glyph remains to free.
  if (!FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true))
    bitmap = copyOf(*reinterpret_cast<FT_BitmapGlyph>(shape));
  FT_Done_Glyph(shape);
  return bitmap;
}

}  // namespace tarvo
