#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// A table value whose meaning its reader decides: a number, a name, or numbers joined by a separator.
// Rows may write it as a number or as a text; one that a row leaves out is empty and reads as 0.
class Arg {
 public:
  Arg() = default;
  Arg(double number);
  Arg(int number) : Arg(static_cast<double>(number)) {}
  Arg(std::string text);
  Arg(const char* text) : Arg(std::string(text)) {}

  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

  // Nothing when the value is empty or is not one decimal number.
  std::optional<double> toNumber() const { return number_; }
  double number(double fallback = 0) const { return number_.value_or(fallback); }
  int integer(int fallback = 0) const;

  // "120_0_x" gives 120, 0, 0; an empty value gives no parts.
  std::vector<Arg> split(char separator = '_') const;
  std::vector<double> numbers(char separator = '_') const;
  std::vector<int> integers(char separator = '_') const;

  bool operator==(std::string_view text) const { return text_ == text; }

 private:
  std::string text_;
  std::optional<double> number_;
};

}  // namespace tarvo
