#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The checked formatter, for formats that come from data (texts, table rows). Formats in code use fmt.
namespace tarvo {

struct FormatArg {
  FormatArg(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
  FormatArg(double number) : value(number) {}
  FormatArg(std::string text) : value(std::move(text)) {}
  FormatArg(std::string_view text) : value(std::string(text)) {}
  FormatArg(const char* text) : value(std::string(text)) {}

  std::variant<std::int64_t, double, std::string> value;
};

// Fills %d, %i, %s, %f, %g, %e, %x and %X, with printf's flags, width and precision, in one pass. Any argument suits
// %s, and %d cuts a fraction off. Spare arguments are ignored and a '%' that starts no conversion stands for itself;
// a conversion without a fitting argument is logged and left as it is.
std::string formatTextArgs(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string formatText(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return formatTextArgs(format, list);
}

// A token of a template and what stands in for it.
struct Token {
  std::string token;
  std::string text;
};

// Replaces the tokens in one pass, so that what is filled in is never read as a token. The longest match wins.
std::string fillTokens(std::string_view pattern, std::span<const Token> tokens);

}  // namespace tarvo
