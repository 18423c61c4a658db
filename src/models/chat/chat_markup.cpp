/*
 * Turns typed chat lines into rich text in which characters stand for themselves and just the red
 * envelope's tag stays a tag. redEnvelopeLine() writes that tag, isRedEnvelopeLine() recognises a
 * line that opens with it as its first tag, and typedLineMarkup() rebuilds it through
 * readRedEnvelopeTag(), leaving the envelope's name out. The functions keep no state, but writer
 * and readers share one format and have to change together.
 */
#include "models/chat/chat_markup.h"

#include <charconv>

#include <fmt/format.h>

#include "base/markup.h"
#include "base/utf8.h"

namespace tarvo {
namespace {

// Takes a number off the front of the text. Where none stands there, or it overflows an int, the
// text stays as it was and nullopt comes back.
std::optional<int> numberAt(std::string_view& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

std::string redEnvelopeLine(int type, int id, std::string_view name) {
  return fmt::format("<{}_{}+{}+{}><", RED_ENVELOPE_TAG, type, id, name);
}

bool isRedEnvelopeTag(std::string_view tag) {
  return tag.starts_with(RED_ENVELOPE_TAG) && tag.substr(RED_ENVELOPE_TAG.size()).starts_with('_');
}

// Any mismatch gives the defaults, never half a tag. Of "tarvochat_2+7+Luck" the first ten
// characters go, 2 and 7 are read and "+Luck" may follow; "tarvochat_2+7x" gives the defaults.
RedEnvelopeTag readRedEnvelopeTag(std::string_view tag) {
  RedEnvelopeTag read;
  if (!isRedEnvelopeTag(tag)) return read;
  tag.remove_prefix(RED_ENVELOPE_TAG.size() + 1);
  const auto type = numberAt(tag);
  if (!type || !tag.starts_with('+')) return read;
  tag.remove_prefix(1);
  const auto id = numberAt(tag);
  if (!id || !(tag.empty() || tag.starts_with('+'))) return read;
  return {*type, *id};
}

std::string typedLineMarkup(std::string_view typed) {
  const std::string opening = fmt::format("<{}_", RED_ENVELOPE_TAG);
  std::string markup;
  while (!typed.empty()) {
    const std::size_t start = typed.find(opening);
    if (start == std::string_view::npos) break;
    // The sender closes the tag with "><": a name may hold a ">" of its own.
    std::size_t end = typed.find("><", start);
    if (end == std::string_view::npos) end = typed.find('>', start);
    if (end == std::string_view::npos) break;
    markup += literalMarkup(typed.substr(0, start));
    const RedEnvelopeTag tag = readRedEnvelopeTag(typed.substr(start + 1, end - start - 1));
    // Written anew from the two numbers, so the name cannot enter as markup:
    // "<tarvochat_2+7+A>B><" becomes "<tarvochat_2+7>".
    markup += fmt::format("<{}_{}+{}>", RED_ENVELOPE_TAG, tag.re_type, tag.re_id);
    typed.remove_prefix(end + 1);
    if (typed.starts_with('<')) typed.remove_prefix(1);  // the sender's closing bracket
  }
  // An unclosed tag ends up here too and is shown as typed.
  return markup + literalMarkup(typed);
}

bool isRedEnvelopeLine(std::string_view text) {
  const std::size_t start = text.find('<');
  if (start == std::string_view::npos) return false;
  const std::string_view rest = text.substr(start + 1);
  // The sender closes the tag with "><", since the envelope's name may hold spaces and a ">" of its own.
  std::size_t end = rest.find("><");
  if (end == std::string_view::npos) end = rest.find('>');
  if (end == std::string_view::npos) return false;
  const std::string_view tag = rest.substr(0, end);
  const std::size_t type_end = tag.find('+');
  // The search for spaces stops at the second "+", because the name after it may hold some.
  const std::size_t id_end = type_end == std::string_view::npos ? type_end : tag.find('+', type_end + 1);
  const std::string_view head = tag.substr(0, id_end);
  return head.find(' ') == std::string_view::npos && isRedEnvelopeTag(head) &&
         head.size() > RED_ENVELOPE_TAG.size() + 1;
}

std::string saidText(std::string_view said) { return utils::validUtf8(utils::utf8Prefix(said, SAID_LINE_MOST_BYTES)); }

std::string shortenedChatText(std::string_view name, std::string_view text, int width) {
  const auto withoutBreaks = [](std::string_view line) {
    std::string kept(line);
    std::erase_if(kept, [](char c) { return c == '\n' || c == '\r'; });
    return kept;
  };
  // Breaks go before the shortening, since the name's size in bytes is the offset at which the
  // text's part begins.
  const std::string plain_name = withoutBreaks(name);
  const std::string both = utils::getShortName(plain_name + withoutBreaks(text), width);
  return both.size() > plain_name.size() ? both.substr(plain_name.size()) : "";
}

}  // namespace tarvo
