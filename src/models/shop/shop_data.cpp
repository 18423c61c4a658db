/*
 * Joins the server's shop records with the config tables and answers what a refresh costs and
 * which coin a shop takes. ShopData::initialized rebuilds a shop from one record through
 * ShopItemData::create, and the lookups and refresh questions then read that state. The free
 * refreshes left also depend on the VIP allowance at the time of asking.
 */
#include "models/shop/shop_data.h"

#include <algorithm>
#include <array>

#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/shop_config.h"
#include "config/tables/shop_reset_config.h"
#include "models/player/player_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/shop.h"

namespace tarvo {
namespace {

// Indexed by shop id minus one, so the order must follow the shop ids: id 1 takes ITEM_ID_HONOR,
// id 2 ITEM_ID_DIAMOND.
constexpr std::array SHOP_COINS{ITEM_ID_HONOR,        ITEM_ID_DIAMOND,       ITEM_ID_TRIAL_COIN,
                                ITEM_ID_ARENA_COIN,   ITEM_ID_WAR_COIN,      ITEM_ID_MASTER_COIN,
                                ITEM_ID_CONTRIBUTION, ITEM_ID_TREASURE_COIN, ITEM_ID_EQUIP_COIN};

}  // namespace

std::optional<ShopItemData> ShopItemData::create(int shopitem_id, bool is_buy, bool is_unlock) {
  const ShopRow* row = configReader().read(SHOP_CONFIG, shopitem_id);
  // Looked up only when the shop row exists, so the one check of item covers both missing rows.
  const ItemInfoRow* item = row ? configReader().read(ITEM_INFO_CONFIG, row->item_id) : nullptr;
  if (!item) return std::nullopt;
  return ShopItemData{.shopitem_id = shopitem_id,
                      .shop_type = row->shop_type,
                      .shop_title = row->title,
                      .item_id = row->item_id,
                      .item_name = item->item_name,
                      .coin_price = row->coin_num,
                      .item_num = row->item_num,
                      .item_vo = utils::makeItemData(row->item_id, row->item_num),
                      .item_config_info = item,
                      .is_buy = is_buy,
                      .is_unlock = is_unlock};
}

void ShopData::initialized(const pb::shop::PerStore& record) {
  store_type = record.storetype();
  free_reset_times = record.hadfreshfreetimes();
  play_reset_times = record.hadfreshpaytimes();
  // Without this a second record for the same object would add to the old offers.
  shop_items.clear();
  for (const auto& goods : record.goodinfo().goods()) {
    // An offer whose rows are missing is left out, and the rest of the shop still loads.
    if (auto offer = ShopItemData::create(goods.id(), goods.stat() == 1, goods.blimit() == 1)) {
      shop_items.push_back(std::move(*offer));
    }
  }
  std::ranges::sort(shop_items, {}, &ShopItemData::shopitem_id);
  // False for an empty list too: a shop without an unlocked offer is disabled and stays out of the
  // menu.
  is_enabled = std::ranges::any_of(shop_items, &ShopItemData::isUnlock);
}

ShopItemData* ShopData::dataShopItem(int shopitem_id) {
  const auto found = std::ranges::find(shop_items, shopitem_id, &ShopItemData::shopitem_id);
  return found == shop_items.end() ? nullptr : &*found;
}

const ShopItemData* ShopData::dataShopItem(int shopitem_id) const {
  // The other overload only searches, so casting const away changes nothing here.
  return const_cast<ShopData*>(this)->dataShopItem(shopitem_id);
}

int ShopData::freeRefreshTimes() const {
  // An allowance of 3 with 5 used gives 0, not -2.
  return std::max(retrieveVIPSystemProxy().timesShopRefresh() - free_reset_times, 0);
}

std::optional<RefreshOffer> ShopData::isCanRefreshShop() const {
  if (freeRefreshTimes() > 0) return RefreshOffer{RefreshType::FREE, 0};
  const auto& prices = configReader().rows(SHOP_RESET_CONFIG);
  if (prices.empty()) return std::nullopt;
  // Rows are numbered by the paid refresh they price: after 2 paid ones, row 3 is read. Past the
  // table's end the row numbered as the table's size sets the price for all later refreshes.
  const ShopResetRow* row = configReader().read(SHOP_RESET_CONFIG, play_reset_times + 1);
  if (!row) row = configReader().read(SHOP_RESET_CONFIG, static_cast<int>(prices.size()));
  return RefreshOffer{RefreshType::PAY, row ? row->diamond : 0};
}

// Ids 1 to 9 have a coin; 0 or 10 answers 0.
int shopCoinId(int shop_id) { return shop_id >= 1 && shop_id <= std::ssize(SHOP_COINS) ? SHOP_COINS[shop_id - 1] : 0; }

int shopCoinHeld(int shop_id) { return retrievePlayerProxy().numberByItemID(shopCoinId(shop_id)); }

}  // namespace tarvo
