/*
 * Holds a table value as text together with the number it parses to, worked out once at
 * construction so that reads need no parsing. Splitting builds a new value from each part, and the
 * list readers turn parts that are no number into 0.
 */
#include "config/arg.h"

#include "base/numbers.h"
#include "base/strings.h"

namespace tarvo {

Arg::Arg(double number) : text_(plainNumber(number)), number_(number) {}

// Parses text_, not the moved-from parameter, which relies on text_ being declared before number_.
Arg::Arg(std::string text) : text_(std::move(text)), number_(parseNumber<double>(text_)) {}

// Rounds down, not towards zero: -1.5 gives -2.
int Arg::integer(int fallback) const { return number_ ? floorToInt(*number_) : fallback; }

std::vector<Arg> Arg::split(char separator) const {
  const std::vector<std::string> parts = tarvo::split(text_, separator);
  return {parts.begin(), parts.end()};
}

std::vector<double> Arg::numbers(char separator) const {
  std::vector<double> values;
  for (const Arg& part : split(separator)) values.push_back(part.number());
  return values;
}

std::vector<int> Arg::integers(char separator) const {
  std::vector<int> values;
  for (const Arg& part : split(separator)) values.push_back(part.integer());
  return values;
}

}  // namespace tarvo
