#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// Empty pieces are kept, but an empty text has no pieces.
std::vector<std::string> split(std::string_view text, std::string_view separator);
inline std::vector<std::string> split(std::string_view text, char separator) {
  return split(text, std::string_view(&separator, 1));
}

std::string_view trim(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string toLowerAscii(std::string_view text);
// Two lower-case hexadecimal digits a byte.
std::string toHex(std::span<const unsigned char> bytes);
inline std::string toHex(std::string_view bytes) {
  return toHex(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

// The whole text, but for white space round it, must be one finite number that fits.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  text = trim(text);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace tarvo
