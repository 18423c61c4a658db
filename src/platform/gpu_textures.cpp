// How pictures and coverage reach the driver and leave it: their formats, their mipmaps and their memory.
#include "platform/gpu.h"

#include <GLES2/gl2.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <ranges>
#include <span>

#include "base/log.h"

namespace tarvo {
namespace {

Bitmap loadPremultiplied(const Path& file) {
  Result<Bitmap> image = loadImage(file);
  if (!image) {
    logError("{}", image.error());
    return Bitmap(1, 1);
  }
  for (Color& pixel : image->pixels) {
    if (pixel.a == 255) continue;
    pixel.r = static_cast<std::uint8_t>(pixel.r * pixel.a / 255);
    pixel.g = static_cast<std::uint8_t>(pixel.g * pixel.a / 255);
    pixel.b = static_cast<std::uint8_t>(pixel.b * pixel.a / 255);
  }
  return std::move(*image);
}

void uploadImage(const Bitmap& image) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
}

// Each texel the mean of the two by two it stands for, premultiplied as they are, as the first of a picture's mipmaps:
// a row or column left over at an odd edge stands alone. Made over the picture's own first quarter, so that an upload
// holds no second copy of a sheet: each texel lies before the ones that it is made from, and after those already made.
void halve(Bitmap& image) {
  const int width = (image.width + 1) / 2;
  const int height = (image.height + 1) / 2;
  for (int y = 0; y < height; ++y) {
    const int top = 2 * y;
    const int bottom = std::min(top + 1, image.height - 1);
    for (int x = 0; x < width; ++x) {
      const int left = 2 * x;
      const int right = std::min(left + 1, image.width - 1);
      const std::array<Color, 4> four{image.at(left, top), image.at(right, top), image.at(left, bottom),
                                      image.at(right, bottom)};
      const auto mean = [&four](std::uint8_t Color::*channel) {
        int sum = 2;
        for (const Color& texel : four) sum += texel.*channel;
        return static_cast<std::uint8_t>(sum / 4);
      };
      image.pixels[static_cast<size_t>(y) * width + x] =
          Color{mean(&Color::r), mean(&Color::g), mean(&Color::b), mean(&Color::a)};
    }
  }
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height);
  image.pixels.shrink_to_fit();
}

// A quarter of the memory of the same coverage in colour.
void uploadCoverage(const AlphaMap& coverage) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, coverage.width, coverage.height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
               coverage.alphas.data());
}

}  // namespace

bool Gpu::watches(const std::shared_ptr<const Texture>& texture) const {
  if (!mipmaps_any_size_ || texture->file().empty()) return false;
  const auto uploaded = uploads_.find(texture);
  return uploaded == uploads_.end() || !uploaded->second.mipmapped || uploaded->second.halved;
}

// A picture drawn far smaller than painted reads only its mipmaps, so its own texels need not be kept: a quarter of its
// memory, in full colour. A picture of which a quarter or more is drawn nearer its size, or which is drawn so over a
// quarter of the frame, keeps them, as a backdrop also drawn small elsewhere; a sheet of units drawn small keeps a
// quarter of the memory for an icon or an effect of it drawn nearer its size, a little softer.
bool Gpu::settle(const std::shared_ptr<const Texture>& texture, PictureUse use, Size frame) {
  constexpr double MUCH = 0.25;
  const auto [entry, is_new] = uploads_.try_emplace(texture);
  Upload& uploaded = entry->second;
  const bool mipmapped = uploaded.mipmapped || use.scaled_down;
  const Size size = texture->size();
  const bool much_at_size = use.texels_near_size >= MUCH * size.width * size.height ||
                            use.pixels_near_size >= MUCH * frame.width * frame.height;
  uploaded.keeps_whole = uploaded.keeps_whole || (mipmapped && much_at_size);
  const bool halved = software_ && mipmapped && !uploaded.keeps_whole;
  if (!is_new && mipmapped == uploaded.mipmapped && halved == uploaded.halved) return false;
  if (is_new) glGenTextures(1, &uploaded.name);
  glBindTexture(GL_TEXTURE_2D, uploaded.name);
  if (is_new || halved != uploaded.halved) {
    uploaded.bytes = upload(*texture, mipmapped, halved);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  }
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  uploaded.mipmapped = mipmapped;
  uploaded.halved = halved;
  return !is_new;
}

void Gpu::bind(const std::shared_ptr<const Texture>& texture) {
  const auto [entry, is_new] = uploads_.try_emplace(texture);
  Upload& uploaded = entry->second;
  if (is_new) glGenTextures(1, &uploaded.name);
  glBindTexture(GL_TEXTURE_2D, uploaded.name);
  if (is_new) uploaded.bytes = upload(*texture, false, false);

  const std::span painted = std::span(texture->painted()).subspan(uploaded.paints);
  uploaded.paints += painted.size();
  if (is_new || painted.empty()) return;
  const int first = std::ranges::min(painted, {}, &Texture::Rows::first).first;
  const int end = std::ranges::max(painted, {}, &Texture::Rows::end).end;
  const AlphaMap& coverage = texture->coverage();
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, coverage.width, end - first, GL_ALPHA, GL_UNSIGNED_BYTE,
                  coverage.alphas.data() + static_cast<size_t>(first) * coverage.width);
}

// The filter comes first: a driver sizes the storage by it, and would otherwise keep room for mipmaps that may never be
// made, or make that room anew, beside the picture, when they are.
size_t Gpu::upload(const Texture& texture, bool mipmapped, bool halved) const {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (texture.file().empty()) {
    uploadCoverage(texture.coverage());
    return texture.coverage().alphas.size();
  }
  Bitmap image = loadPremultiplied(texture.file());
  texture.learnAlpha(image);
  // A software rasteriser keeps its textures in the process's own memory, where the sheets that a crowded battle draws
  // scaled down would take more than half of it.
  if (halved) halve(image);
  uploadImage(image);
  return image.pixels.size() * sizeof(Color);
}

size_t Gpu::textureBytes() const {
  size_t total = 0;
  for (const auto& [texture, upload] : uploads_) total += upload.mipmapped ? upload.bytes * 4 / 3 : upload.bytes;
  return total;
}

void Gpu::freeUnusedTextures() {
  size_t freed = 0;
  std::erase_if(uploads_, [&freed](const auto& entry) {
    if (!entry.first.expired()) return false;
    glDeleteTextures(1, &entry.second.name);
    freed += entry.second.bytes;
    return true;
  });
#ifdef __GLIBC__
  // A software rasteriser's textures are the process's own heap, which the C library keeps for later allocations
  // unless told to give back what is free: a scene's sheets, tens of megabytes, would stay with the next scene.
  constexpr size_t TRIM_BYTES = 4 << 20;
  if (software_ && freed >= TRIM_BYTES) malloc_trim(0);
#endif
}

}  // namespace tarvo
