#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::utils {

// Far above any battle record, and small enough that a peer cannot exhaust our memory.
inline constexpr std::size_t MOST_INFLATED_BYTES = 8 << 20;

// One complete zlib stream.
std::string zip(std::string_view bytes);

// Reads zlib or gzip. Nothing for other bytes, a truncated stream, or one that inflates past the limit.
std::optional<std::string> unzip(std::string_view compressed, std::size_t limit = MOST_INFLATED_BYTES);

}  // namespace tarvo::utils
