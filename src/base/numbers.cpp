/*
 * Formats counts, decimals and byte sizes as short text, and maps account ids to other numbers and
 * back. The two count formatters share one helper and differ in the threshold above which
 * thousands are shown. Encoding adds a constant and then swaps hexadecimal digits; decoding undoes
 * these steps in the opposite order.
 */
#include "base/numbers.h"

#include <fmt/format.h>

#include <array>

namespace tarvo {
namespace {

std::string shortNumber(std::optional<double> number, bool whole, double threshold) {
  if (!number) return "error";
  if (*number <= threshold) return plainNumber(whole ? std::floor(*number) : *number);
  // Cuts instead of rounding: 12345 gives floor(123.45) = 123, then 12.3.
  const double thousands = std::floor(*number / 100) / 10;
  return plainNumber(whole ? std::floor(thousands) : thousands) + "k";
}

constexpr std::uint64_t ID_OFFSET = 0x2b5c93a7;

// Swaps pairs among the eight lowest hexadecimal digits, so it is its own inverse.
std::uint64_t shuffleDigits(std::uint64_t number) {
  constexpr std::array<int, 8> PLACES = {5, 3, 6, 1, 4, 0, 2, 7};
  // The upper 32 bits pass through unchanged, so larger numbers survive the round trip too.
  std::uint64_t shuffled = number >> 32 << 32;
  for (std::size_t digit = 0; digit < PLACES.size(); ++digit) {
    shuffled |= (number >> (4 * digit) & 0xf) << (4 * PLACES[digit]);
  }
  return shuffled;
}

}  // namespace

std::string plainNumber(double number) { return fmt::format("{:.14g}", number == 0 ? 0.0 : number); }

namespace utils {

std::string numberConversion(std::optional<double> number, bool whole) { return shortNumber(number, whole, 9999); }
std::string numberConversion2(std::optional<double> number, bool whole) { return shortNumber(number, whole, 999); }

std::string numberToString(double number, int decimals) {
  if (decimals <= 0) return std::to_string(truncateTo<std::int64_t>(number));
  std::string text = fmt::format("{:.{}f}", number, decimals);
  // At least one decimal was printed, so the zeros stop at the point: "100.00" becomes "100." and
  // then "100".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  return text;
}

std::string humanSize(double bytes) {
  const double kilobytes = bytes / 1024;
  return kilobytes < 1024 ? fmt::format("{:.2f}K", kilobytes) : fmt::format("{:.2f}M", kilobytes / 1024);
}

std::uint64_t numberEncode(std::uint64_t account_id) { return shuffleDigits(account_id + ID_OFFSET); }
std::uint64_t numberDecode(std::uint64_t shown) { return shuffleDigits(shown) - ID_OFFSET; }

}  // namespace utils
}  // namespace tarvo
