// Pixels in main memory, and PNG files.
#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/files.h"
#include "base/geometry.h"

namespace tarvo {

// Rows run from the top down.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, Color fill = colors::CLEAR)
      : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

  Color& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Color& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// One byte a pixel, for what is drawn in a single colour: how much of each pixel it covers. Rows run from the top down.
struct AlphaMap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alphas;

  AlphaMap() = default;
  AlphaMap(int width, int height) : width(width), height(height), alphas(static_cast<size_t>(width) * height) {}

  std::uint8_t& at(int x, int y) { return alphas[static_cast<size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return alphas[static_cast<size_t>(y) * width + x]; }
};

Result<Bitmap> loadImage(const Path& file);
// Reads only the header of a PNG file.
Result<Size> readImageSize(const Path& file);
Result<> saveImage(const Bitmap& image, const Path& file);

}  // namespace tarvo
