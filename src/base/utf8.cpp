#include "base/utf8.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <iterator>

namespace tarvo::utils {
namespace {

int byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// Where the character that starts at `at` ends, going by its lead byte alone.
std::size_t endOfCharacter(std::string_view text, std::size_t at, std::size_t longest = 6) {
  const int lead = byteAt(text, at);
  const std::size_t length = 1 + (lead >= 192) + (lead >= 224) + (lead >= 240) + (lead >= 248) + (lead >= 252);
  return std::min(at + std::min(length, longest), text.size());
}

std::size_t skipCharacters(std::string_view text, std::size_t at, int count) {
  for (; count > 0 && at < text.size(); --count) at = endOfCharacter(text, at, 4);
  return at;
}

std::size_t skipTags(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == '<') {
    const std::size_t closing = text.find('>', at);
    if (closing == std::string_view::npos) break;
    at = closing + 1;
  }
  return at;
}

bool startsNameCharacter(int byte) {
  return (byte >= 228 && byte <= 233) || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

}  // namespace

int utfStrLen(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size(); at = endOfCharacter(text, at)) ++count;
  return count;
}

std::vector<Utf8Character> splitUtf8(std::string_view text) {
  std::vector<Utf8Character> characters;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const int lead = byteAt(text, at);
    if (lead == 0 || (lead >= 128 && lead < 192) || lead >= 248) continue;
    characters.push_back({std::string(text.substr(at, endOfCharacter(text, at) - at)), lead < 128 ? 1 : 2});
  }
  return characters;
}

int textWidth(std::string_view text) {
  int width = 0;
  for (const Utf8Character& character : splitUtf8(text)) width += character.width;
  return width;
}

std::string vecString(std::string_view text) {
  std::string vertical;
  for (const Utf8Character& character : splitUtf8(text)) vertical += character.text + "\n";
  return vertical;
}

std::string getShortName(std::string_view text, int limit, std::optional<int> keep) {
  std::string kept;
  int width = 0;
  for (const Utf8Character& character : splitUtf8(text)) {
    if (width == 0 || width < keep.value_or(limit - 3)) kept += character.text;
    width += character.width;
  }
  return width > limit ? kept + "..." : std::string(text);
}

std::string utfStrSub(std::string_view text, int width) { return utfStrSub2(text, width, false).text; }

CutText utfStrSub2(std::string_view text, int width, bool keep_tags) {
  if (std::ssize(text) <= width) return {std::string(text), false};
  for (std::size_t taken = 0;;) {
    const std::size_t at = keep_tags ? skipTags(text, taken) : taken;
    if (at == text.size()) return {std::string(text), false};
    width -= byteAt(text, at) < 192 ? 1 : 2;
    if (width >= 0) taken = endOfCharacter(text, at);
    if (width <= 0) return {std::string(text.substr(0, taken)), true};
  }
}

std::string utf8str(std::string_view text, int first, int count) {
  const std::size_t start = skipCharacters(text, 0, first - 1);
  return std::string(text.substr(start, skipCharacters(text, start, count) - start));
}

std::string utfSubCAD(std::string_view text) {
  std::string kept;
  bool keeping = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const int byte = byteAt(text, at);
    if (byte < 128 || byte >= 192) keeping = startsNameCharacter(byte);
    if (keeping) kept += text[at];
  }
  return kept;
}

bool isOnlyNumberAndChar(std::string_view text) {
  return std::ranges::all_of(text, [](unsigned char byte) { return byte >= 1 && byte <= 125; });
}

std::string validUtf8(std::string_view text) {
  // The closing blank keeps a text that ends mid-character from being taken for a lack of room.
  const std::string padded = std::string(text) + ' ';
  std::string valid;
  utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(valid));
  valid.pop_back();
  return valid;
}

}  // namespace tarvo::utils
