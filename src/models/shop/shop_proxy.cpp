/*
 * Keeps the fetched shops and the day's purchase counts, and turns server replies into screens,
 * messages and notifications. A request method sends a command, and its reply callback first
 * updates the stored state and then opens a view or notifies, so that listeners read the new
 * values. The check methods judge the stored state without sending anything. Until a reply has
 * brought shops there is no store map, and lookups answer null.
 */
#include "models/shop/shop_proxy.h"

#include <algorithm>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/buy_act_config.h"
#include "config/tables/buy_food_config.h"
#include "config/tables/sys_open_config.h"
#include "frame/prompts.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "models/shop/notifications.h"
#include "models/shop/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "proto/shop.h"

namespace tarvo {
namespace {

using namespace pb::shop;

// The level that opens each feature that a shop belongs to, as a row of the parameters.
constexpr int PARAM_PVP_OPEN = 57;
constexpr int PARAM_ARENA_OPEN = 65;
constexpr int PARAM_UNION_OPEN = 74;
constexpr int PARAM_WAR_SHOP_OPEN = 75;
constexpr int PARAM_TRIAL_OPEN = 123;
constexpr int PARAM_MASTER_ARENA_OPEN = 165;
constexpr int SYS_OPEN_MASTER_ARENA = 14;

// Reaching the level exactly is enough: with a parameter of 30, level 30 passes and 29 does not.
bool levelReaches(int param) { return retrievePlayerProxy().playerLevel() >= configReader().param(param); }

}  // namespace

void ShopProxy::onCreate() {
  // The highest row id is the day's limit: ids 1 to 5 allow five purchases. An empty table leaves
  // it at 0, and onActCount then refuses at once.
  for (const BuyActRow& row : configReader().rows(BUY_ACT_CONFIG)) max_act_times_ = std::max(max_act_times_, row.id);
}

void ShopProxy::reqOpenShopLayer(std::optional<int> page) {
  is_open_shop_ = true;
  // Kept in a member until the reply comes, so a second call before then replaces the page for
  // both replies.
  save_page_ = page;
  request(*this, pb::CSStoreCmd_Fetch).send([this](const FetchRsp& reply) {
    // Starts from an empty map, so a shop that the reply does not name is gone afterwards.
    // Pointers from dataShopByType do not survive this.
    stores_.emplace();
    for (const PerStore& record : reply.perstoreinfo().perstore()) putShop(record);
    if (is_open_shop_) openView(SHOP_LAYER, {.page = save_page_});
  });
}

// Replaces the whole shop under the type the record names, and creates the map if no fetch has
// done so yet. Pointers to the old shop's offers must not be kept across this call.
void ShopProxy::putShop(const PerStore& record) {
  ShopData shop;
  shop.initialized(record);
  if (!stores_) stores_.emplace();
  (*stores_)[shop.store_type] = std::move(shop);
}

void ShopProxy::reqRefreshShopItems(int shop_type, RefreshType refresh_type) {
  auto fresh = request(*this, pb::CSStoreCmd_Fresh);
  fresh->set_type(static_cast<int>(refresh_type));
  fresh->set_storetype(shop_type);
  // The reply carries just the refreshed shop; the others stay as they are.
  fresh.send([this](const FreshRsp& reply) {
    putShop(reply.perstore());
    sendNotification(NOTI_SHOP_CHANGE);
  });
}

void ShopProxy::reqBuyShopItems(int shop_type, int shopitem_id) {
  auto buy = request(*this, pb::CSStoreCmd_Buy);
  buy->set_storetype(shop_type);
  buy->set_id(shopitem_id);
  buy.send([this](const BuyRsp& reply) { onBought(reply); });
}

void ShopProxy::onBought(const BuyRsp& reply) {
  // Tested first because operator[] would otherwise insert an empty shop for an unknown type.
  if (stores_ && stores_->contains(reply.storetype())) {
    if (ShopItemData* offer = (*stores_)[reply.storetype()].dataShopItem(reply.id())) offer->is_buy = true;
  }
  // What it cost and brought arrives by the change push.
  utils::showGainItemsLayer({utils::makeItemData(reply.itemid(), reply.itemnum())});
  // Sent even when the offer was not found in the stored shops.
  sendNotification(NOTI_SHOP_ITEMS_CHANGE, reply.id());
}

void ShopProxy::reqFetchFoodInfo(bool no_pop_msg) {
  // The food and action power requests share this flag, and the latest call sets it for any reply
  // still to come.
  is_no_pop_msg_ = no_pop_msg;
  request(*this, pb::CSStoreCmd_FetchFood).send([this](const FetchFoodRsp& reply) {
    onFoodCount(reply.todaybuyfoodnum());
  });
}

void ShopProxy::onFoodCount(int today) {
  today_buy_times_ = today;
  // The VIP limit comes before the price table. With an allowance of 3 and 3 bought, 0 remain and
  // the VIP handler takes over, whatever is_no_pop_msg_ says.
  if (timesTodayRemain() < 1) return retrieveVIPSystemProxy().handleVIPPrivileges(VIP_PRIVILEGES_TYPE_FOOD);
  // The row after today's count prices the next purchase: after 2 bought, row 3 must exist.
  if (!configReader().read(BUY_FOOD_CONFIG, today + 1)) {
    if (!is_no_pop_msg_) floatMsg(tr("SHOP_BUY_FOOD_MAX_TIMES"));
    return;
  }
  openView(FOOD_SHOP_LAYER);
}

void ShopProxy::reqBuyFood() {
  request(*this, pb::CSStoreCmd_BuyFood).send([this] {
    // Counted here without a new fetch, and before the notification, so that listeners see the new
    // remainder.
    ++today_buy_times_;
    floatMsg(tr("SHOP_BUY_SUCCEED"));
    sendNotification(NOTI_SHOP_BUY_FOOD_SUCCEED);
  });
}

void ShopProxy::reqFetchActInfo(bool no_pop_msg) {
  is_no_pop_msg_ = no_pop_msg;
  request(*this, pb::CSStoreCmd_FetchActPower).send([this](const FetchActPowerRsp& reply) {
    onActCount(reply.todaybuytimes());
  });
}

void ShopProxy::onActCount(int today) {
  today_buy_act_ = today;
  // With a limit of 5, a count of 4 still opens the purchase and 5 does not.
  if (today_buy_act_ >= max_act_times_) {
    if (!is_no_pop_msg_) floatMsg(tr("SHOP_BUY_FOOD_MAX_TIMES"));
    return;
  }
  openView(ACT_POWER_SHOP_LAYER);
}

void ShopProxy::reqBuyActPower() {
  request(*this, pb::CSStoreCmd_BuyActPower).send([this] {
    ++today_buy_act_;
    floatMsg(tr("SHOP_BUY_SUCCEED"));
    sendNotification(NOTI_SHOP_BUY_ACT_SUCCEED);
  });
}

void ShopProxy::reqFetchUnionShopInfo() {
  request(*this, pb::CSStoreCmd_LmSafeVerify).send([this](const LmSafeVerifyRsp& reply) {
    // Leaves the other shops alone. The flag is set afterwards because initialized disables a shop
    // without unlocked offers, and this one is to stay in the menu even then.
    putShop(reply.perstore());
    (*stores_)[reply.perstore().storetype()].is_enabled = true;
  });
}

// A shop that was not fetched gets the same refusal as one with no refresh to offer. A free
// refresh passes without a look at the diamonds; a paid one at 50 needs at least 50.
Verdict ShopProxy::checkRefresh(int shop_type) const {
  const ShopData* shop = dataShopByType(shop_type);
  const auto offer = shop ? shop->isCanRefreshShop() : std::nullopt;
  if (!offer) return refuse("SHOP_REFRESH_NONE");
  if (offer->type == RefreshType::PAY && retrievePlayerProxy().playerDiamond() < offer->price) {
    return refuse("DIAMOND_NOT_ENOUGH").shortOf(ITEM_ID_DIAMOND);
  }
  return ALLOWED;
}

Verdict ShopProxy::checkBuy(int shop_type, int shopitem_id) const {
  const ShopData* shop = dataShopByType(shop_type);
  const ShopItemData* offer = shop ? shop->dataShopItem(shopitem_id) : nullptr;
  // An unknown shop or offer counts as locked. Locked is told before sold out, and sold out before
  // too few coins.
  if (!offer || !offer->isUnlock()) return refuse("SHOP_ITEM_LOCKED");
  if (!offer->isCanBuy()) return refuse("SHOP_ITEM_SOLD_OUT");
  if (shopCoinHeld(shop_type) < offer->coin_price) {
    const int coin = shopCoinId(shop_type);
    // Both refusals name the missing coin; diamonds just have a message of their own.
    return coin == ITEM_ID_DIAMOND ? refuse("DIAMOND_NOT_ENOUGH").shortOf(coin)
                                   : refuse("SHOP_BUY_NOT_COIN").shortOf(coin);
  }
  return ALLOWED;
}

// Searches with find, so that asking for an unknown shop adds none. The pointer leads into the map
// and lasts until the next full fetch.
const ShopData* ShopProxy::dataShopByType(int shop_id) const {
  if (!stores_) return nullptr;
  const auto found = stores_->find(shop_id);
  return found == stores_->end() ? nullptr : &found->second;
}

std::vector<ShopMenuEntry> ShopProxy::listMenuData() const {
  std::vector<ShopMenuEntry> menu;
  for (int id = 1; id <= SHOP_ID_MAX; ++id) {
    // A shop below its opening level is still listed, with opened false; one not fetched or
    // disabled is left out.
    if (const ShopData* shop = dataShopByType(id); shop && shop->isEnabled()) menu.push_back({id, isShopOpen(id)});
  }
  return menu;
}

bool ShopProxy::isShopOpen(int shop_id) const {
  switch (shop_id) {
    case SHOP_ID_HONOR:
      return levelReaches(PARAM_PVP_OPEN);
    case SHOP_ID_DIAMOND:
      return true;
    case SHOP_ID_TRIAL:
      return levelReaches(PARAM_TRIAL_OPEN);
    case SHOP_ID_ARENA:
      return levelReaches(PARAM_ARENA_OPEN);
    case SHOP_ID_WAR:
      return levelReaches(PARAM_WAR_SHOP_OPEN);
    case SHOP_ID_MASTER:
      // Needs the table row as well as the level: without the row the shop stays closed at any
      // level.
      return configReader().read(SYS_OPEN_CONFIG, SYS_OPEN_MASTER_ARENA) && levelReaches(PARAM_MASTER_ARENA_OPEN);
    case SHOP_ID_UNION:
      return levelReaches(PARAM_UNION_OPEN);
    case SHOP_ID_TREASURE:
      return static_cast<bool>(retrieveTreasureProxy().checkSysOpenByLevel());
    case SHOP_ID_EQUIP:
      return static_cast<bool>(retrieveDeckProxy().checkCardOpenExclusive());
    default:
      return false;
  }
}

int ShopProxy::timesMaxBuyFood() const { return retrieveVIPSystemProxy().timesBuyFood(); }

}  // namespace tarvo
