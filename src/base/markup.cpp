/*
 * Escapes and unescapes text with tables for fillTokens, whose single pass keeps the '&' of a
 * fresh escape from being escaped again and takes off just one layer when decoding: "&amp;lt;"
 * becomes "&lt;", not "<".
 */
#include "base/markup.h"

#include <fmt/format.h>

#include "base/format.h"

namespace tarvo {

std::string literalMarkup(std::string_view text) {
  static const Token ESCAPES[] = {{"&", "&#38;"}, {"<", "&#60;"}, {">", "&#62;"}};
  return fillTokens(text, ESCAPES);
}

std::string literalText(std::string_view markup) {
  static const Token ESCAPES[] = {{"&#38;", "&"}, {"&#60;", "<"}, {"&#62;", ">"}};
  return fillTokens(markup, ESCAPES);
}

std::string coloredMarkup(std::string_view markup, Color color) {
  // Two digits a channel: 255, 128 and 0 give ff8000.
  return fmt::format("<#{:02x}{:02x}{:02x}>{}<!>", color.r, color.g, color.b, markup);
}

std::string htmlEncode(std::string_view text) {
  static const Token ENTITIES[] = {{"&", "&amp;"}, {"\"", "&quot;"}, {"'", "&#039;"}, {"<", "&lt;"}, {">", "&gt;"}};
  return fillTokens(text, ENTITIES);
}

std::string htmlDecode(std::string_view text) {
  static const Token ENTITIES[] = {{"&amp;", "&"}, {"&quot;", "\""}, {"&#039;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}};
  return fillTokens(text, ENTITIES);
}

std::string maskTags(std::string text) {
  const size_t last = text.rfind('>');
  if (last == std::string::npos) return text;
  // Runs from the first '<' to the last '>': "a<b>c<d" becomes "a*b*c<d". Without a '<' before
  // that '>', the start lies past `last` and nothing changes.
  for (size_t index = text.find('<'); index <= last; ++index) {
    if (text[index] == '<' || text[index] == '>') text[index] = '*';
  }
  return text;
}

}  // namespace tarvo
