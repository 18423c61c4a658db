// The proof of payment that the stand-in's platform store hands the payer and its recharge server accepts: a keyed hash
// of the order and the store's product under the stand-in's key, so that nobody without the key can write one.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "wire/channel_token.h"

namespace tarvo::devserver {

inline std::string storeReceipt(std::string_view key, std::string_view order_id, std::string_view store_product_id) {
  return channelToken(key, fmt::format("store receipt:{}:{}", order_id, store_product_id));
}

// In constant time.
inline bool isStoreReceipt(std::string_view key, std::string_view order_id, std::string_view store_product_id,
                           std::string_view receipt) {
  return isChannelToken(key, fmt::format("store receipt:{}:{}", order_id, store_product_id), receipt);
}

}  // namespace tarvo::devserver
