// The coin shops and the daily purchases. Features reach them through ShopProxy (reqOpenShopLayer, reqFetchFoodInfo,
// reqFetchActInfo), which fetches before it opens.
#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

struct ShopArgs {
  std::optional<int> page{};  // a SHOP_ID_; the diamond shop when none
};
inline constexpr Route<ShopArgs> SHOP_LAYER{"app.views.shop.ShopLayer"};
inline constexpr Route<> FOOD_SHOP_LAYER{"app.views.shop.FoodShopLayer"};
inline constexpr Route<> ACT_POWER_SHOP_LAYER{"app.views.shop.ActPowerShopLayer"};

// The buy dialog of an offer.
struct ShopBuyArgs {
  int shop_type = 0;
  int shopitem_id = 0;
};
inline constexpr Route<ShopBuyArgs> SHOP_BUY_LAYER{"app.views.shop.ShopBuyLayer"};

}  // namespace tarvo
