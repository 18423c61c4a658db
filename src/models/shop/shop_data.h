// The coin shops as the server last sent them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/tables/item_info_config.h"
#include "models/bag/bag_item.h"

namespace TarvoProto::shop {
class PerStore;
}

namespace tarvo {

// One offer of a shop.
struct ShopItemData {
  // Nothing when its rows are missing.
  static std::optional<ShopItemData> create(int shopitem_id, bool is_buy, bool is_unlock);

  bool isCanBuy() const { return !is_buy; }
  bool isUnlock() const { return is_unlock; }

  int shopitem_id = 0;
  int shop_type = 0;
  int shop_title = 0;  // 1 or 2 picks a corner flag
  int item_id = 0;
  std::string item_name{};
  int coin_price = 0;  // in the shop's currency
  int item_num = 0;
  BagItemVO item_vo{};
  const ItemInfoRow* item_config_info = nullptr;
  bool is_buy = false;  // sold out
  bool is_unlock = true;
};

enum class RefreshType { FREE = 1, PAY = 2 };

struct RefreshOffer {
  RefreshType type = RefreshType::FREE;
  int price = 0;  // in diamonds
};

struct ShopData {
  void initialized(const TarvoProto::shop::PerStore& record);
  ShopItemData* dataShopItem(int shopitem_id);
  const ShopItemData* dataShopItem(int shopitem_id) const;
  const std::vector<ShopItemData>& listShopItems() const { return shop_items; }
  int freeRefreshTimes() const;
  // Nothing when no refresh can be had at all.
  std::optional<RefreshOffer> isCanRefreshShop() const;
  bool isEnabled() const { return is_enabled; }

  int store_type = 0;
  int free_reset_times = 0;
  int play_reset_times = 0;
  bool is_enabled = true;
  std::vector<ShopItemData> shop_items;  // by offer id; a cell's number is its place from 1
};

// The currency of a shop, and what the player holds of it.
int shopCoinId(int shop_id);
int shopCoinHeld(int shop_id);

}  // namespace tarvo
