// The social accounts' pictures, as the account SDK's picture service would give them: a picture for each open id.
#include <array>
#include <cstdint>
#include <string>

#include "base/compression.h"
#include "devserver/feature.h"

namespace tarvo::devserver {
namespace {

constexpr std::string_view WEB_PATH = "/avatars/";
constexpr int SIDE = 85;

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

void putBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFFU);
}

void putChunk(std::string& png, std::string_view type, std::string_view data) {
  putBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type) + std::string(data);
  png += typed;
  putBigEndian(png, crc32(typed));
}

// A round face on a square, in colours of the id's own: every account looks different and always the same.
std::string pictureOf(std::string_view open_id) {
  const std::uint32_t seed = crc32(open_id);
  const std::array<unsigned char, 3> back{static_cast<unsigned char>(seed), static_cast<unsigned char>(seed >> 8),
                                          static_cast<unsigned char>(seed >> 16)};
  std::string rows;
  for (int y = 0; y < SIDE; ++y) {
    rows += '\0';  // no filter
    for (int x = 0; x < SIDE; ++x) {
      const int dx = x - SIDE / 2;
      const int dy = y - SIDE / 2;
      const bool face = dx * dx + dy * dy < (SIDE / 3) * (SIDE / 3);
      for (const unsigned char channel : back) rows += static_cast<char>(face ? 255 - channel / 3 : channel / 2);
    }
  }
  std::string header;
  putBigEndian(header, SIDE);
  putBigEndian(header, SIDE);
  header += std::string{8, 2, 0, 0, 0};  // 8 bits, RGB
  std::string png = "\x89PNG\r\n\x1a\n";
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", utils::zip(rows));
  putChunk(png, "IEND", "");
  return png;
}

}  // namespace

void installAvatar(DevServer& server) {
  server.onWeb(std::string(WEB_PATH), [](const WebRequest& request) {
    std::string name = request.path.substr(WEB_PATH.size());
    if (!name.ends_with(".jpg")) return WebReply{.status = 404};
    name.resize(name.size() - 4);
    if (name.empty()) return WebReply{.status = 404};
    return WebReply{.body = pictureOf(name)};
  });
}

}  // namespace tarvo::devserver
