// Where a picture is clear and where it is opaque, in blocks of texels, read once from its pixels: what changes is
// then drawn again only where a picture shows, and not where a picture drawn later covers it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/bitmap.h"

namespace tarvo {

// Whole texels from a texture's top left: columns from `left` up to `right`, rows from `top` down to `bottom`.
struct TexelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool operator==(const TexelBox&) const = default;
  bool empty() const { return right <= left || bottom <= top; }
};

class PictureAlpha {
 public:
  static constexpr int BLOCK = 8;  // texels a side

  explicit PictureAlpha(const Bitmap& image);

  // The box round the texels within `within` that are not clear, to whole blocks; empty where all are clear.
  TexelBox inked(const TexelBox& within) const;
  // The largest box of whole blocks within `within` whose texels are all opaque; empty where there is none.
  TexelBox opaque(const TexelBox& within) const;

 private:
  struct Found {
    TexelBox inked;
    TexelBox opaque;
  };

  const Found& found(const TexelBox& within) const;
  TexelBox inkedBlocks(int left, int top, int right, int bottom) const;
  TexelBox opaqueBlocks(int left, int top, int right, int bottom) const;
  size_t at(int column, int row) const { return static_cast<size_t>(row) * columns_ + column; }

  int width_ = 0;
  int height_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> least_;  // the lowest and highest alpha of each block
  std::vector<std::uint8_t> most_;
  // The pictures of a sheet are asked about again at every frame, each by its own box.
  mutable std::map<std::array<int, 4>, Found> found_;
};

}  // namespace tarvo
