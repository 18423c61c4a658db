/*
 * Reduces a picture to the lowest and highest alpha of each block, then answers from those two
 * tables which part of a box shows and which part covers. Both questions go through `found`, which
 * works out the two answers together and remembers them by box. Rounding errs to the careful side:
 * outwards for what shows, inwards for what covers.
 */
#include "platform/picture_alpha.h"

#include <algorithm>

namespace tarvo {

// Sizes round up: a width of 20 gives 3 columns, the last only 4 texels wide. The tables start at
// the opposite extremes, so the first texel of a block sets both.
PictureAlpha::PictureAlpha(const Bitmap& image)
    : width_(image.width),
      height_(image.height),
      columns_((image.width + BLOCK - 1) / BLOCK),
      rows_((image.height + BLOCK - 1) / BLOCK),
      least_(static_cast<size_t>(columns_) * rows_, 255),
      most_(static_cast<size_t>(columns_) * rows_, 0) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t alpha = image.at(x, y).a;
      const size_t block = at(x / BLOCK, y / BLOCK);
      least_[block] = std::min(least_[block], alpha);
      most_[block] = std::max(most_[block], alpha);
    }
  }
}

TexelBox PictureAlpha::inked(const TexelBox& within) const { return found(within).inked; }
TexelBox PictureAlpha::opaque(const TexelBox& within) const { return found(within).opaque; }

const PictureAlpha::Found& PictureAlpha::found(const TexelBox& within) const {
  // Clamped before the look-up, so boxes that differ only outside the picture share an entry.
  const TexelBox box{std::max(within.left, 0), std::max(within.top, 0), std::min(within.right, width_),
                     std::min(within.bottom, height_)};
  constexpr size_t MOST_FOUND = 4096;  // a picture cropped anew at every frame, as a filling bar is, asks about many
  // Clearing comes before the insertion, or the new entry would go too. It ends earlier
  // references, so callers copy their answer at once.
  if (found_.size() >= MOST_FOUND) found_.clear();
  const auto [entry, is_new] = found_.try_emplace({box.left, box.top, box.right, box.bottom});
  // A new entry for an empty box already holds two empty boxes, which is its answer.
  if (!is_new || box.empty()) return entry->second;
  // The blocks that reach into the box for what shows, and those wholly inside it for what covers.
  TexelBox inked =
      inkedBlocks(box.left / BLOCK, box.top / BLOCK, (box.right + BLOCK - 1) / BLOCK, (box.bottom + BLOCK - 1) / BLOCK);
  if (!inked.empty()) {
    // Cuts the blocks back to the box: columns 3 to 10 touch blocks 0 and 1, texels 0 to 16, and
    // come back as 3 to 10.
    inked = {std::max(inked.left, box.left), std::max(inked.top, box.top), std::min(inked.right, box.right),
             std::min(inked.bottom, box.bottom)};
  }
  // A narrow last block counts as whole when the box reaches the picture's edge. At width 20, 20 /
  // 8 would leave out the third column; `columns_` keeps it, and its end, 24, is later cut to 20.
  const bool whole_right = box.right == width_, whole_bottom = box.bottom == height_;
  const TexelBox opaque =
      opaqueBlocks((box.left + BLOCK - 1) / BLOCK, (box.top + BLOCK - 1) / BLOCK,
                   whole_right ? columns_ : box.right / BLOCK, whole_bottom ? rows_ : box.bottom / BLOCK);
  entry->second = {inked, {opaque.left, opaque.top, std::min(opaque.right, width_), std::min(opaque.bottom, height_)}};
  return entry->second;
}

TexelBox PictureAlpha::inkedBlocks(int left, int top, int right, int bottom) const {
  // Starts inside out, so the first block that shows sets all four sides, and with none it stays
  // empty.
  TexelBox blocks{right, bottom, left, top};
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      if (most_[at(column, row)] == 0) continue;
      blocks = {std::min(blocks.left, column), std::min(blocks.top, row), std::max(blocks.right, column + 1),
                std::max(blocks.bottom, row + 1)};
    }
  }
  if (blocks.empty()) return {};
  return {blocks.left * BLOCK, blocks.top * BLOCK, blocks.right * BLOCK, blocks.bottom * BLOCK};
}

// The largest rectangle of opaque blocks, row by row from the heights of the opaque columns that end at each row.
TexelBox PictureAlpha::opaqueBlocks(int left, int top, int right, int bottom) const {
  if (right <= left || bottom <= top) return {};
  std::vector<int> heights(static_cast<size_t>(right - left) + 1, 0);  // the last stays 0, which empties the stack
  std::vector<int> rising;
  TexelBox best;
  long best_area = 0;
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      int& height = heights[static_cast<size_t>(column - left)];
      height = least_[at(column, row)] == 255 ? height + 1 : 0;
    }
    rising.clear();
    for (int index = 0; index < static_cast<int>(heights.size()); ++index) {
      // The stack holds columns of rising height. A column is measured once one no higher follows:
      // for heights 2, 3, 1, the 1 pops the 3 (area 3), then the 2, which spans two columns (area
      // 4).
      while (!rising.empty() && heights[static_cast<size_t>(rising.back())] >= heights[static_cast<size_t>(index)]) {
        const int height = heights[static_cast<size_t>(rising.back())];
        rising.pop_back();
        const int from = rising.empty() ? 0 : rising.back() + 1;
        const long area = long(height) * (index - from);
        // Also passes over columns of height 0; among equal areas the first found stays.
        if (area <= best_area) continue;
        best_area = area;
        best = {left + from, row + 1 - height, left + index, row + 1};
      }
      rising.push_back(index);
    }
  }
  if (best.empty()) return {};
  return {best.left * BLOCK, best.top * BLOCK, best.right * BLOCK, best.bottom * BLOCK};
}

}  // namespace tarvo
