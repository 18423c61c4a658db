/*
 * Defines a colour as four bytes, with helpers that build or alter one by value and a set of named
 * constants.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvo {

// A default colour is opaque white, so naming just three channels leaves alpha at 255.
struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  // From 0xRRGGBB.
  static constexpr Color rgb(std::uint32_t hex) {
    // Each cast keeps the low eight bits, so no masks are needed: 0x112233 >> 8 is 0x1122, which
    // narrows to 0x22.
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8), static_cast<std::uint8_t>(hex)};
  }
  constexpr Color withAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color WHITE{255, 255, 255};
inline constexpr Color BLACK{0, 0, 0};
inline constexpr Color RED{255, 0, 0};
inline constexpr Color GREEN{0, 255, 0};
inline constexpr Color BLUE{0, 0, 255};
inline constexpr Color YELLOW{255, 255, 0};
inline constexpr Color GRAY{166, 166, 166};
inline constexpr Color CLEAR{0, 0, 0, 0};
}  // namespace colors

// Reads "rrggbb" or "rrggbbaa", with or without a leading '#'.
std::optional<Color> parseColor(std::string_view text);

// Alpha is blended like the other channels; t = 0 gives `from` and t = 1 gives `to`.
Color lerp(Color from, Color to, double t);

}  // namespace tarvo
