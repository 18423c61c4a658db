#pragma once

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"

// JSON that never throws on bad input. Slow to compile: include it from source files only.
namespace tarvo {

using Json = nlohmann::json;

// A member of an object; nothing if `object` is no object, or the member is absent or of another type. A whole number
// asked of a fraction is the fraction cut short, and nothing when that does not fit.
template <typename T>
std::optional<T> jsonMember(const Json& object, const std::string& key) {
  const auto member = object.find(key);
  if (member == object.end()) return std::nullopt;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (member->is_number_float()) {
      const double whole = std::trunc(member->template get<double>());
      const bool fits = whole >= static_cast<double>(std::numeric_limits<T>::min()) &&
                        whole < std::ldexp(1.0, std::numeric_limits<T>::digits);
      return fits ? std::optional(static_cast<T>(whole)) : std::nullopt;
    }
  }
  try {
    return member->template get<T>();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

// The failure says at which line and column the text goes wrong.
Result<Json> parseJson(std::string_view text);

namespace utils {

// Bytes that are not UTF-8 become U+FFFD.
std::string toSserializeStrJson(const Json& value);
std::optional<Json> fromSserializeStrJson(std::string_view text);

Result<> serializeTableJson(const Json& value, const Path& file);
std::optional<Json> unserializeTableJson(const Path& file);

}  // namespace utils
}  // namespace tarvo
