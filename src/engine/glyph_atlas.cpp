#include "engine/glyph_atlas.h"

#include <algorithm>

namespace tarvo {
namespace {

constexpr int PAGE_SIDE = 2048;
constexpr int FIRST_PAGE_HEIGHT = 256;  // a page grows to its full height as it fills: most screens need little text
constexpr int MAX_PAGES = 3;
constexpr int MARGIN = 2;  // blank texels round a glyph; its quad takes in one of them, for smooth edges
// Smaller glyphs are stored twice as wide, which keeps them sharp between pixel columns.
constexpr double SMALL_EM_PIXELS = 48;

}  // namespace

GlyphAtlas::Entry GlyphAtlas::get(const Letter& letter, double em_pixels, double outline_pixels) {
  if (!letter.font) return {};
  const std::tuple key{static_cast<const Font*>(letter.font), letter.glyph, em_pixels, outline_pixels};
  if (const auto found = entries_.find(key); found != entries_.end()) return found->second;

  const int stretch_x = em_pixels < SMALL_EM_PIXELS ? 2 : 1;
  const Entry entry = store(letter.font->render(letter.glyph, em_pixels, outline_pixels, stretch_x), stretch_x);
  entries_.emplace(key, entry);
  return entry;
}

GlyphAtlas::Entry GlyphAtlas::store(const GlyphBitmap& bitmap, int stretch_x) {
  const int width = bitmap.width + 2 * MARGIN, height = bitmap.height + 2 * MARGIN;
  if (bitmap.coverage.empty() || width > PAGE_SIDE || height > PAGE_SIDE) return {};
  makeRoom(width, height);
  const int left = std::exchange(shelf_x_, shelf_x_ + width) + MARGIN, top = shelf_y_ + MARGIN;

  AlphaMap& page = page_->paint({top, top + bitmap.height});
  for (int y = 0; y < bitmap.height; ++y) {
    const auto row = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.width;
    std::copy(row, row + bitmap.width, &page.at(left, top + y));
  }
  const Rect texels{left - 1.0, top - 1.0, bitmap.width + 2.0, bitmap.height + 2.0};
  return {page_,
          texels,
          {(bitmap.left - 1.0) / stretch_x, bitmap.top + 1 - texels.height, texels.width / stretch_x, texels.height}};
}

void GlyphAtlas::clear() {
  entries_.clear();
  page_.reset();
  pages_ = 0;
  ++generation_;
}

void GlyphAtlas::makeRoom(int width, int height) {
  if (shelf_x_ + width > PAGE_SIDE) {
    shelf_x_ = 0;
    shelf_y_ += std::exchange(shelf_height_, 0);
  }
  if (!page_ || shelf_y_ + height > PAGE_SIDE) {
    if (++pages_ > MAX_PAGES) {
      entries_.clear();
      pages_ = 1;
      ++generation_;
    }
    page_ = std::make_shared<Texture>(AlphaMap(PAGE_SIDE, FIRST_PAGE_HEIGHT));
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
  }
  if (shelf_y_ + height > page_->coverage().height) grow(shelf_y_ + height);
  shelf_height_ = std::max(shelf_height_, height);
}

// The page's glyphs stay where they are on a taller copy, which the labels take up as the generation changes.
void GlyphAtlas::grow(int least_height) {
  int height = page_->coverage().height;
  while (height < least_height) height = std::min(2 * height, PAGE_SIDE);
  AlphaMap taller(PAGE_SIDE, height);
  std::ranges::copy(page_->coverage().alphas, taller.alphas.begin());
  const auto grown = std::make_shared<Texture>(std::move(taller));
  for (auto& [key, entry] : entries_) {
    if (entry.page == page_) entry.page = grown;
  }
  page_ = grown;
  ++generation_;
}

}  // namespace tarvo
