// The proof of payment that the stand-in's platform store hands out and its recharge server accepts.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace tarvo::devserver {

inline std::string storeReceipt(std::string_view order_id, std::string_view store_product_id) {
  return fmt::format("paid:{}:{}", order_id, store_product_id);
}

}  // namespace tarvo::devserver
