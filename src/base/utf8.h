#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 texts by characters and by display width, in which an ASCII character counts 1 and any other 2.
// All of these take malformed text: each byte that starts no well-formed character is a character of its own, of
// width 2, which the functions that give characters give as U+FFFD.
namespace tarvo::utils {

// The most bytes that a column of width takes in well-formed text: a 4-byte character is 2 wide.
inline constexpr std::size_t MOST_BYTES_A_COLUMN = 2;

struct Utf8Character {
  std::string text;
  int width = 1;
};

// In characters.
int utfStrLen(std::string_view text);
// No overlong form, surrogate, code point above U+10FFFF or character cut short.
bool isValidUtf8(std::string_view text);
// The width of the whole text, as a chat line's limit counts it.
int textWidth(std::string_view text);
// Well-formed text of at most that width; a text of megabytes is refused by its size before it is read.
bool fitsWidth(std::string_view text, int width);
// NUL characters are passed over.
std::vector<Utf8Character> splitUtf8(std::string_view text);
// A line break after every character.
std::string vecString(std::string_view text);

// A text wider than `limit` is cut once it reaches `keep` (by default 3 less) and ends in "...". It is read no further
// than it needs, and given back in characters.
std::string getShortName(std::string_view text, int limit, std::optional<int> keep = std::nullopt);
// The longest start of the text that fits the width.
std::string utfStrSub(std::string_view text, int width);

struct CutText {
  std::string text;
  bool cut = false;
};
// Like utfStrSub, but with `keep_tags` the spans from '<' to '>' stay whole and take no width.
CutText utfStrSub2(std::string_view text, int width, bool keep_tags = true);

// `count` characters from the one numbered `first`, counting from 1; the whole tail if fewer remain.
std::string utf8str(std::string_view text, int first, int count);
// The longest start of the text, in whole characters, of at most that many bytes.
std::string utf8Prefix(std::string_view text, std::size_t bytes);

// Only the CJK ideographs, ASCII letters and digits of the text.
std::string utfSubCAD(std::string_view text);
// Whether every byte lies between 1 and 125.
bool isOnlyNumberAndChar(std::string_view text);

// Malformed bytes become U+FFFD: messages and JSON take only valid text.
std::string validUtf8(std::string_view text);

}  // namespace tarvo::utils
