/*
 * Fills formats and templates from left to right, copying what matches nothing byte by byte.
 * formatTextArgs has conversionAt cut the next conversion out of the text and convert print one
 * argument with it, so printf only gets a conversion that was checked and an argument of the type
 * it asks for. fillTokens works alike with literal tokens. Neither reads its own output again.
 */
#include "base/format.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"

namespace tarvo {
namespace {

// The conversion that `text` starts with, '%' to letter; empty if there is none. A blank is no flag: "5% of" is prose.
std::string_view conversionAt(std::string_view text) {
  std::size_t at = 1;
  const auto skip = [&](std::string_view characters, std::size_t most) {
    const std::size_t from = at;
    while (at < text.size() && at - from < most && characters.find(text[at]) != std::string_view::npos) ++at;
    return at > from;
  };
  // At most four flags, two digits of width and two of precision, so data cannot ask for huge
  // padding: in "%100d" the second 0 stands where the letter must be, and the '%' is plain text.
  skip("-+0#", 4);
  skip("0123456789", 2);
  if (skip(".", 1)) skip("0123456789", 2);
  return skip("disfgexX", 1) ? text.substr(0, at) : std::string_view();
}

std::string asText(const FormatArg& arg) {
  if (const auto* whole = std::get_if<std::int64_t>(&arg.value)) return std::to_string(*whole);
  if (const auto* number = std::get_if<double>(&arg.value)) return plainNumber(*number);
  return std::get<std::string>(arg.value);
}

std::optional<double> asNumber(const FormatArg& arg) {
  if (const auto* whole = std::get_if<std::int64_t>(&arg.value)) return static_cast<double>(*whole);
  if (const auto* number = std::get_if<double>(&arg.value)) return *number;
  return parseNumber<double>(std::get<std::string>(arg.value));
}

std::optional<std::string> convert(std::string_view conversion, const FormatArg& arg) {
  const char letter = conversion.back();
  if (letter == 's') {
    std::string plain(conversion);
    // printf gives '+' and '#' no meaning for a string.
    std::erase_if(plain, [](char c) { return c == '+' || c == '#'; });
    return fmt::sprintf(plain, asText(arg));
  }
  const auto number = asNumber(arg);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  if (letter == 'f' || letter == 'g' || letter == 'e') return fmt::sprintf(conversion, *number);
  // A whole number is printed from its own 64 bits, since a double would turn 9007199254740993
  // into 9007199254740992.
  const auto* whole = std::get_if<std::int64_t>(&arg.value);
  return fmt::sprintf(conversion, whole ? *whole : truncateTo<std::int64_t>(*number));
}

}  // namespace

std::string formatTextArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string result;
  std::size_t next_arg = 0;
  for (std::string_view rest = format; !rest.empty();) {
    const std::string_view conversion = rest.front() == '%' ? conversionAt(rest) : std::string_view();
    if (conversion.empty()) {
      result += rest.front();
      rest.remove_prefix(rest.starts_with("%%") ? 2 : 1);
      continue;
    }
    const auto text = next_arg < args.size() ? convert(conversion, args[next_arg]) : std::nullopt;
    // A failed conversion uses up its argument too, so the later ones keep theirs. The log line
    // then counts from 1.
    ++next_arg;
    if (!text) logError("no fitting argument {} for the text \"{}\"", next_arg, format);
    result += text ? *text : conversion;
    rest.remove_prefix(conversion.size());
  }
  return result;
}

std::string fillTokens(std::string_view pattern, std::span<const Token> tokens) {
  std::string result;
  while (!pattern.empty()) {
    const Token* best = nullptr;
    for (const Token& each : tokens) {
      // An empty token is never longer than 0, so it cannot match, and each round takes at least
      // one byte off.
      if (pattern.starts_with(each.token) && each.token.size() > (best ? best->token.size() : 0)) best = &each;
    }
    result += best ? best->text : pattern.substr(0, 1);
    pattern.remove_prefix(best ? best->token.size() : 1);
  }
  return result;
}

}  // namespace tarvo
