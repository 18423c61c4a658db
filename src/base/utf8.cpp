/*
 * Walks UTF-8 text one character at a time and measures, cuts or filters it. Most functions
 * advance through stepAt, which takes a malformed byte as a step of its own, so that counts,
 * widths and cuts agree on where characters begin. A step is at least one byte long, which is what
 * ends the loops. utfSubCAD and isOnlyNumberAndChar judge raw bytes instead, and validUtf8 leaves
 * the repair to utf8cpp.
 */
#include "base/utf8.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <iterator>

namespace tarvo::utils {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// char may be signed, in which case bytes from 0x80 up would be negative and fail the range tests.
int byteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

// The length of the well-formed character that starts at `at`, or 0 for a byte that starts none: a stray continuation
// byte, an overlong form, a surrogate, a code point above U+10FFFF, or a character cut short.
std::size_t wellFormedLength(std::string_view text, std::size_t at) {
  const int lead = byteAt(text, at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  int low = 0x80;
  int high = 0xBF;
  // 0xC0 and 0xC1 could only start overlong forms, so they are no lead bytes here.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Only the second byte has a narrower range after some leads. ED A0 80, a surrogate, fails
    // because 0xA0 is above 0x9F; the bytes after it may be anything from 0x80 to 0xBF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must precede the loop, which reads up to `length` bytes without a check of its own.
  if (at + length > text.size()) return 0;
  for (std::size_t next = 1; next < length; ++next) {
    const int byte = byteAt(text, at + next);
    if (byte < (next == 1 ? low : 0x80) || byte > (next == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

// One character: a well-formed one, or a malformed byte, which counts as one wide character of its own.
struct Step {
  std::size_t length = 1;
  bool well_formed = true;
  // A malformed byte is also one byte long, so length alone would not tell it from ASCII.
  int width() const { return length == 1 && well_formed ? 1 : 2; }
};

// `at` must lie inside the text. A 3-byte character cut after two bytes gives two malformed steps,
// 4 wide in all.
Step stepAt(std::string_view text, std::size_t at) {
  const std::size_t length = wellFormedLength(text, at);
  return length == 0 ? Step{1, false} : Step{length, true};
}

std::size_t skipCharacters(std::string_view text, std::size_t at, int count) {
  for (; count > 0 && at < text.size(); --count) at += stepAt(text, at).length;
  return at;
}

// Passes over several tags in a row. A '<' that is never closed is left as ordinary text.
std::size_t skipTags(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == '<') {
    const std::size_t closing = text.find('>', at);
    if (closing == std::string_view::npos) break;
    at = closing + 1;
  }
  return at;
}

bool startsNameCharacter(int byte) {
  // 228 to 233 are the lead bytes 0xE4 to 0xE9, which open the characters from U+4000 to U+9FFF.
  return (byte >= 228 && byte <= 233) || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

// Calls `each` with every character but NUL, until it answers false.
template <typename Each>
void forEachCharacter(std::string_view text, Each each) {
  for (std::size_t at = 0; at < text.size();) {
    const Step step = stepAt(text, at);
    if (byteAt(text, at) != 0) {
      const Utf8Character character{
          .text = step.well_formed ? std::string(text.substr(at, step.length)) : std::string(REPLACEMENT),
          .width = step.width()};
      if (!each(character)) return;
    }
    at += step.length;
  }
}

}  // namespace

int utfStrLen(std::string_view text) {
  int count = 0;
  // NUL counts here, though splitUtf8 leaves it out, so the two may differ.
  for (std::size_t at = 0; at < text.size(); at += stepAt(text, at).length) ++count;
  return count;
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = wellFormedLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::vector<Utf8Character> splitUtf8(std::string_view text) {
  std::vector<Utf8Character> characters;
  forEachCharacter(text, [&characters](const Utf8Character& character) {
    characters.push_back(character);
    return true;
  });
  return characters;
}

int textWidth(std::string_view text) {
  int width = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Step step = stepAt(text, at);
    // Skips NUL as forEachCharacter does, but builds no strings.
    if (byteAt(text, at) != 0) width += step.width();
    at += step.length;
  }
  return width;
}

bool fitsWidth(std::string_view text, int width) {
  // The sign is tested first because a negative width would turn into a huge size_t. A width of 10
  // admits at most 20 bytes.
  return width >= 0 && text.size() <= MOST_BYTES_A_COLUMN * static_cast<std::size_t>(width) && isValidUtf8(text) &&
         textWidth(text) <= width;
}

std::string vecString(std::string_view text) {
  std::string vertical;
  forEachCharacter(text, [&vertical](const Utf8Character& character) {
    vertical += character.text + "\n";
    return true;
  });
  return vertical;
}

std::string getShortName(std::string_view text, int limit, std::optional<int> keep) {
  const int kept_width = keep.value_or(limit - 3);
  std::string kept;
  std::string whole;
  int width = 0;
  forEachCharacter(text, [&](const Utf8Character& character) {
    // The first visible character is kept even if kept_width is 0 or less. "abcdefgh" with limit 6
    // keeps "abc", stops at "g" when the width reaches 7, and gives "abc...".
    if (width == 0 || width < kept_width) kept += character.text;
    width += character.width;
    // Past the limit, and past what is kept, the rest changes nothing.
    if (width > limit && width >= kept_width) return false;
    whole += character.text;
    return true;
  });
  return width > limit ? kept + "..." : whole;
}

std::string utfStrSub(std::string_view text, int width) { return utfStrSub2(text, width, false).text; }

CutText utfStrSub2(std::string_view text, int width, bool keep_tags) {
  // No well-formed character is wider than its bytes, so such a text fits without being walked.
  if (std::ssize(text) <= width) return {std::string(text), false};
  for (std::size_t taken = 0;;) {
    // Tags join the result only together with the character after them, as `taken` moves past both
    // at once.
    const std::size_t at = keep_tags ? skipTags(text, taken) : taken;
    if (at == text.size()) return {std::string(text), false};
    const Step step = stepAt(text, at);
    // `width` is now the columns left. From 3, one wide character leaves 1 and a second makes it
    // -1, so the second is not taken.
    width -= step.width();
    if (width >= 0) taken = at + step.length;
    if (width <= 0) return {std::string(text.substr(0, taken)), true};
  }
}

std::string utf8str(std::string_view text, int first, int count) {
  // A `first` of 1 or less starts at the beginning. Skipping stops at the end of the text, so
  // substr gets no start beyond it.
  const std::size_t start = skipCharacters(text, 0, first - 1);
  return std::string(text.substr(start, skipCharacters(text, start, count) - start));
}

std::string utf8Prefix(std::string_view text, std::size_t bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    // Two 3-byte characters with room for 5 bytes give only the first.
    const std::size_t next = end + stepAt(text, end).length;
    if (next > bytes) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

std::string utfSubCAD(std::string_view text) {
  std::string kept;
  bool keeping = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const int byte = byteAt(text, at);
    // Bytes from 128 to 191 continue a character and follow the decision made at its lead byte.
    if (byte < 128 || byte >= 192) keeping = startsNameCharacter(byte);
    if (keeping) kept += text[at];
  }
  return kept;
}

bool isOnlyNumberAndChar(std::string_view text) {
  // Punctuation passes too, and so does an empty text; NUL and '~', which is 126, do not.
  return std::ranges::all_of(text, [](unsigned char byte) { return byte >= 1 && byte <= 125; });
}

std::string validUtf8(std::string_view text) {
  // The closing blank keeps a text that ends mid-character from being taken for a lack of room.
  const std::string padded = std::string(text) + ' ';
  std::string valid;
  utf8::replace_invalid(padded.begin(), padded.end(), std::back_inserter(valid));
  // The added blank is valid and comes last, so this removes it and nothing of the text.
  valid.pop_back();
  return valid;
}

}  // namespace tarvo::utils
