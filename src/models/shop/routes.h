// The coin shops and the daily purchases. Features reach them through ShopProxy (reqOpenShopLayer, reqFetchFoodInfo,
// reqFetchActInfo), which fetches before it opens.
#pragma once

#include <array>
#include <optional>

#include "config/constants.h"
#include "frame/route.h"
#include "models/shop/shop_data.h"

namespace tarvo {

struct ShopArgs {
  std::optional<int> page{};  // a SHOP_ID_; the diamond shop when none
};
inline constexpr Route<ShopArgs> SHOP_LAYER{"app.views.shop.ShopLayer"};
inline constexpr Route<> FOOD_SHOP_LAYER{"app.views.shop.FoodShopLayer"};
inline constexpr Route<> ACT_POWER_SHOP_LAYER{"app.views.shop.ActPowerShopLayer"};

// The buy dialog of an offer, one for each shop.
struct ShopExchangeArgs {
  ShopItemData data{};
};
inline constexpr std::array<Route<ShopExchangeArgs>, SHOP_ID_MAX> SHOP_EXCHANGE_LAYERS{{
    {"app.views.shop.HonorShopExChangeLayer"},
    {"app.views.shop.DiamondShopExChangeLayer"},
    {"app.views.shop.TrialShopExchangeLayer"},
    {"app.views.shop.ArenaShopExChangeLayer"},
    {"app.views.shop.WarShopExchangeLayer"},
    {"app.views.shop.MasterShopExchangeLayer"},
    {"app.views.shop.UnionShopExchangeLayer"},
    {"app.views.shop.TreasureShopExchangeLayer"},
    {"app.views.shop.EquipShopExchangeLayer"},
}};
// None for a shop id outside SHOP_ID_HONOR to SHOP_ID_MAX.
inline const Route<ShopExchangeArgs>* shopExchangeRoute(int shop_id) {
  if (shop_id < 1 || shop_id > SHOP_ID_MAX) return nullptr;
  return &SHOP_EXCHANGE_LAYERS[static_cast<std::size_t>(shop_id - 1)];
}

}  // namespace tarvo
