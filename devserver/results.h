// The rows of the error table that any feature may refuse with.
#pragma once

#include "devserver/player.h"

namespace tarvo::devserver {

inline constexpr int ERR_ILLEGAL_REQ = 1000104;
inline constexpr int ERR_CONFIG_NOT_FOUND = 1000106;
inline constexpr int ERR_LEVEL_NOT_ENOUGH = 1000107;
inline constexpr int ERR_VIP_NOT_ENOUGH = 1000108;
inline constexpr int ERR_TIMES_LIMIT = 1000109;
inline constexpr int ERR_ALREADY_CLAIMED = 1000110;
inline constexpr int ERR_NOT_FINISHED = 1000111;
inline constexpr int ERR_MAX_LEVEL = 1000112;
inline constexpr int ERR_TOO_FREQUENT = 1000113;
inline constexpr int ERR_ACTIVITY_NOT_OPEN = 1000115;
inline constexpr int ERR_ITEM_NOT_ENOUGH = 1000801;

// What a lookup found; the request is refused when it found nothing.
template <typename Row>
Row& required(Row* row, int result = ERR_CONFIG_NOT_FOUND) {
  require(row != nullptr, result);
  return *row;
}

}  // namespace tarvo::devserver
