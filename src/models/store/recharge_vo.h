// One product of the recharge store: diamonds, or a card that pays every day, for real money.
#pragma once

#include <optional>
#include <string>

namespace TarvoProto::recharge {
class Good;
}

namespace tarvo {

// What the product's cell shows as its price: the table's, until the platform store's replaces it.
struct RechargePriceInfo {
  std::string price;
};

struct RechargeVO {
  // Reads the product's table row; without one the texts stay empty and there is no price.
  void initialize(const TarvoProto::recharge::Good& goods, bool first);
  void setInfo(RechargePriceInfo price_info) { info = std::move(price_info); }
  bool isFirst() const { return is_first; }
  // The bonus diamonds of the next purchase.
  int getRechargeGifts() const { return is_first ? diamond_3 : diamond_2; }
  std::string getRechargeDesc() const;

  int id = 0;
  int currency_type = 0;
  int currency_num = 0;
  int diamond_1 = 0;
  int diamond_2 = 0;
  int diamond_3 = 0;
  bool is_first = false;
  std::string res_name{};
  std::string product_id{};  // in the platform store
  std::string product_name{};
  std::string currency{};
  std::optional<RechargePriceInfo> info{};
};

}  // namespace tarvo
