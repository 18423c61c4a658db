// How pictures and coverage reach the driver and leave it: their formats, their mipmaps and their memory.
#include "platform/gpu.h"

#include <GLES2/gl2.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// Four bits a channel, dithered in a fixed pattern so that a smooth shade shows no bands, and no colour above its
// alpha, as premultiplied colour must be. Packed over the picture's own first half, so that an upload holds no second
// copy of a sheet: each pixel is read before anything is written where it lay.
std::span<const std::uint16_t> packFourBits(Bitmap& image) {
  static constexpr int PATTERN[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  auto* bytes = reinterpret_cast<std::byte*>(image.pixels.data());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int nudge = PATTERN[y % 4][x % 4] * 16 + 8;
      const auto four = [nudge](int value) { return std::min(15, (value * 15 + nudge) / 255); };
      const size_t at = static_cast<size_t>(y) * image.width + x;
      const Color pixel = image.pixels[at];
      const int alpha = four(pixel.a);
      const int red = std::min(alpha, four(pixel.r));
      const int green = std::min(alpha, four(pixel.g));
      const int blue = std::min(alpha, four(pixel.b));
      const auto packed = static_cast<std::uint16_t>(red << 12 | green << 8 | blue << 4 | alpha);
      std::memcpy(bytes + at * sizeof(packed), &packed, sizeof(packed));
    }
  }
  return {reinterpret_cast<const std::uint16_t*>(bytes), image.pixels.size()};
}

// Half the memory of `uploadImage`; the picture is spent.
void uploadFourBits(Bitmap& image) {
  const std::span packed = packFourBits(image);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
               packed.data());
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
  return uploaded == uploads_.end() || !uploaded->second.mipmapped || uploaded->second.four_bits;
}

// Four bits a channel are not seen in a picture drawn far smaller than painted, but their dithering is where it is
// drawn nearer its size: a picture of which a quarter or more is drawn so, or which is drawn so over a quarter of the
// frame, keeps its colours, as a backdrop also drawn small elsewhere; a sheet of units drawn small keeps half the
// memory for an icon or an effect of it drawn nearer its size.
bool Gpu::settle(const std::shared_ptr<const Texture>& texture, PictureUse use, Size frame) {
  constexpr double MUCH = 0.25;
  const auto [entry, is_new] = uploads_.try_emplace(texture);
  Upload& uploaded = entry->second;
  const bool mipmapped = uploaded.mipmapped || use.scaled_down;
  const Size size = texture->size();
  const bool much_at_size = use.texels_near_size >= MUCH * size.width * size.height ||
                            use.pixels_near_size >= MUCH * frame.width * frame.height;
  uploaded.keeps_colour = uploaded.keeps_colour || (mipmapped && much_at_size);
  const bool four_bits = software_ && mipmapped && !uploaded.keeps_colour;
  if (!is_new && mipmapped == uploaded.mipmapped && four_bits == uploaded.four_bits) return false;
  if (is_new) glGenTextures(1, &uploaded.name);
  glBindTexture(GL_TEXTURE_2D, uploaded.name);
  if (is_new || four_bits != uploaded.four_bits) {
    uploaded.bytes = upload(*texture, mipmapped, four_bits);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  }
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  uploaded.mipmapped = mipmapped;
  uploaded.four_bits = four_bits;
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
size_t Gpu::upload(const Texture& texture, bool mipmapped, bool four_bits) const {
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
  if (four_bits) {
    uploadFourBits(image);
    return image.pixels.size() * sizeof(std::uint16_t);
  }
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
