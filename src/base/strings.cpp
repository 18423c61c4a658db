/*
 * Byte-wise text helpers that depend on no locale; replaceAll() is a split() followed by a join.
 */
#include "base/strings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace tarvo {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  // An empty separator skips the loop and gives the whole text as one piece. What follows the last
  // separator is added even if empty, so "a," gives "a" and "".
  for (auto at = text.find(separator); !separator.empty() && at != std::string_view::npos; at = text.find(separator)) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string_view trim(std::string_view text) {
  constexpr std::string_view WHITE_SPACE = " \t\r\n";
  const std::size_t first = text.find_first_not_of(WHITE_SPACE);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // Relies on split() keeping empty pieces: "aXX" with X replaced by - joins "a", "" and "" into
  // "a--".
  return fmt::to_string(fmt::join(split(text, from), to));
}

std::string toLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string toHex(std::span<const unsigned char> bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

}  // namespace tarvo
