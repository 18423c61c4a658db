#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tarvo {

// Casts that are defined for every double: NaN gives 0, and what does not fit gives the nearest value that does.
template <std::signed_integral Whole = int>
constexpr Whole truncateTo(double number) {
  using Limits = std::numeric_limits<Whole>;
  if (number >= static_cast<double>(Limits::max())) return Limits::max();
  if (number <= static_cast<double>(Limits::min())) return Limits::min();
  return number == number ? static_cast<Whole>(number) : 0;
}
inline int floorToInt(double number) { return truncateTo(std::floor(number)); }
inline int ceilToInt(double number) { return truncateTo(std::ceil(number)); }
// Halves go up.
inline int roundToInt(double number) { return floorToInt(number + 0.5); }

// The remainder has the sign of the divisor, which must not be 0.
template <std::integral Whole>
constexpr Whole floorMod(Whole value, std::type_identity_t<Whole> divisor) {
  return (value % divisor + divisor) % divisor;
}
inline double floorMod(double value, double divisor) { return value - std::floor(value / divisor) * divisor; }

// part / whole, or 0 where the whole is 0.
constexpr double ratio(double part, double whole) { return whole == 0 ? 0 : part / whole; }

// Up to 14 digits; whole values without a point.
std::string plainNumber(double number);

namespace utils {

// Thousands as "k" above 9999, cut to one decimal (12.3k), or to none with `whole`.
std::string numberConversion(std::optional<double> number, bool whole = false);
// The same above 999.
std::string numberConversion2(std::optional<double> number, bool whole = false);
// At most that many decimals, without trailing zeros. With none, the whole part.
std::string numberToString(double number, int decimals = 0);
// Bytes as "0.50K" or "1.00M".
std::string humanSize(double bytes);

// The number that players see in place of an account id, and the way back.
std::uint64_t numberEncode(std::uint64_t account_id);
std::uint64_t numberDecode(std::uint64_t shown);

}  // namespace utils
}  // namespace tarvo
