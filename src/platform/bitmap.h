// Pixels in main memory, and PNG files.
#pragma once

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

Result<Bitmap> loadImage(const Path& file);
// Reads only the header of a PNG file.
Result<Size> readImageSize(const Path& file);
Result<> saveImage(const Bitmap& image, const Path& file);

}  // namespace tarvo
