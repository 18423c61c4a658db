/*
 * Turns PNG and JPEG files into RGBA bitmaps, reads a PNG's size without decoding it, and writes
 * bitmaps as PNG. Loading tries libpng first and goes on to JPEG when the file does not open as a
 * PNG. Sizes are held to one limit before room is made for the pixels, and failures come back as a
 * message that begins with the file's path.
 */
#include "platform/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <png.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

namespace tarvo {
namespace {

// At four bytes a pixel, the largest picture takes 8192 × 8192 × 4 bytes, or 256 MiB.
constexpr int MAX_SIDE = 8192;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Failure failure(const Path& file, std::string_view reason) { return {fmt::format("{}: {}", file.string(), reason)}; }

bool isInRange(int width, int height) { return width >= 1 && height >= 1 && width <= MAX_SIDE && height <= MAX_SIDE; }

// The size that a JPEG's frame header states, read before a decoder makes room for it; nothing without a frame.
std::optional<std::pair<int, int>> jpegSize(const Path& file) {
  // Opened separately from the stream that the decoder reads, whose position therefore stays at
  // the start.
  std::ifstream in(file, std::ios::binary);
  const auto byte = [&in] { return in.get(); };
  const auto pair = [&byte] { return byte() << 8 | byte(); };
  if (byte() != 0xFF || byte() != 0xD8) return std::nullopt;
  while (in) {
    if (byte() != 0xFF) return std::nullopt;
    // A marker may be preceded by any number of 0xFF fill bytes, which are skipped.
    int marker = byte();
    while (marker == 0xFF) marker = byte();
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // markers without a segment
    const int length = pair();
    // The length counts its own two bytes, so anything below 2 is broken.
    if (!in || length < 2) return std::nullopt;
    // Three codes within the range of frame headers mean something else: 0xC4 and 0xCC begin
    // tables, and 0xC8 is reserved.
    const bool is_frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (is_frame) {
      byte();  // the precision
      // The header gives the height first, while the result has the width first.
      const int height = pair();
      const int width = pair();
      return in ? std::optional(std::pair(width, height)) : std::nullopt;
    }
    // The two bytes of the length have been read already: a segment of length 16 has 14 left to
    // skip.
    in.seekg(length - 2, std::ios::cur);
  }
  return std::nullopt;
}

}  // namespace

// A sheet is megabytes: a PNG is decoded straight into the bitmap, and a JPEG converted only if it must be.
Result<Bitmap> loadImage(const Path& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, file.c_str())) {
    // Asking for RGBA has libpng convert palette and grey pictures too, so that one layout fits
    // all.
    png.format = PNG_FORMAT_RGBA;
    if (png.width > MAX_SIDE || png.height > MAX_SIDE) {
      // Finishing the read would free the decoder's state; leaving before that must do it here.
      png_image_free(&png);
      return failure(file, "its size is out of range");
    }
    Bitmap image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 means rows without gaps, as `Bitmap` stores them.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) return failure(file, png.message);
    return image;
  }

  // Only the other format that the game ships: a picture of any other kind is not handed to a decoder at all.
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (!stream) return failure(file, SDL_GetError());
  if (!IMG_isJPG(stream)) {
    SDL_RWclose(stream);
    return failure(file, "neither a PNG nor a JPEG picture");
  }
  if (const auto size = jpegSize(file); !size || !isInRange(size->first, size->second)) {
    SDL_RWclose(stream);
    return failure(file, "its size is out of range");
  }
  Surface rgba(IMG_LoadJPG_RW(stream), SDL_FreeSurface);
  // The loader leaves the stream open, so it is closed here whether or not decoding worked.
  SDL_RWclose(stream);
  if (!rgba) return failure(file, IMG_GetError());
  if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
    // Takes over the decoded surface and frees it at the end of the block, leaving `rgba` for the
    // converted one, or null if that fails.
    const Surface decoded = std::move(rgba);
    rgba.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!rgba) return failure(file, SDL_GetError());

  Bitmap image(rgba->w, rgba->h);
  // The formats are equal; this is a copy that takes out any padding a surface has at the end of
  // its rows.
  SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                    image.pixels.data(), image.width * static_cast<int>(sizeof(Color)));
  return image;
}

Result<Size> readImageSize(const Path& file) {
  // The length is given because the text contains zero bytes, at the first of which it would
  // otherwise end.
  constexpr std::string_view START{"\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16};
  std::array<char, START.size() + 8> header{};
  // A file too short for the header fails the read and is reported like one of another kind.
  if (!std::ifstream(file, std::ios::binary).read(header.data(), header.size()) ||
      std::string_view(header.data(), START.size()) != START) {
    return failure(file, "not a PNG file");
  }
  const auto bigEndianAt = [&header](size_t offset) {
    // A double holds any four-byte value exactly, so a huge size reaches the range check without
    // overflowing. The bytes 0, 0, 4, 0 give 1024.
    double value = 0;
    for (size_t byte = 0; byte < 4; ++byte) value = value * 256 + static_cast<unsigned char>(header[offset + byte]);
    return value;
  };
  const Size size{bigEndianAt(START.size()), bigEndianAt(START.size() + 4)};
  if (size.width < 1 || size.height < 1 || size.width > MAX_SIDE || size.height > MAX_SIDE) {
    return failure(file, "its size is out of range");
  }
  return size;
}

Result<> saveImage(const Bitmap& image, const Path& file) {
  std::error_code ignored;  // the write below reports it
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  // Borrows the bitmap's pixels instead of copying them. The surface wants a non-const pointer,
  // but saving only reads through it.
  const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
  if (!view || IMG_SavePNG(view.get(), file.c_str()) != 0) return failure(file, IMG_GetError());
  return {};
}

}  // namespace tarvo
