/*
 * Parses hexadecimal colour text and blends two colours channel by channel.
 */
#include "base/color.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvo {

std::optional<Color> parseColor(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t hex = 0;
  const char* end = text.data() + text.size();
  // Parsing must consume the whole text, so "12345g" is refused.
  if (std::from_chars(text.data(), end, hex, 16).ptr != end) return std::nullopt;
  // With eight digits the low byte is alpha: 0x11223344 gives the colour 0x112233 and alpha 0x44.
  return text.size() == 6 ? Color::rgb(hex) : Color::rgb(hex >> 8).withAlpha(static_cast<std::uint8_t>(hex));
}

Color lerp(Color from, Color to, double t) {
  const auto mix = [t](double a, double b) {
    // Clamping lets t lie outside 0 to 1 without a channel wrapping round.
    return static_cast<std::uint8_t>(std::lround(std::clamp(a + (b - a) * t, 0.0, 255.0)));
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace tarvo
