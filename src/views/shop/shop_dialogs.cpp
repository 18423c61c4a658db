// The buy dialog of a shop's offer, and the daily purchases of food and action power.
#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/buy_act_config.h"
#include "config/tables/buy_food_config.h"
#include "config/tables/item_info_config.h"
#include "frame/prompts.h"
#include "models/bag/bag_item.h"
#include "models/building/building_proxy.h"
#include "models/player/player_proxy.h"
#include "models/shop/notifications.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"
#include "models/vip/vip_system_proxy.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/shop/shop_views.h"

namespace tarvo::shop {
namespace {

// Two kinds of purchase dialog, which both check the player's balance before sending a request.
// ShopExchangeLayer keeps the offer it was opened with in offer_, and closes after the tap whether
// or not the player could pay. DailyPurchaseLayer looks up the next portion by the number bought
// today, keeps its amount and price for the tap, and closes when the proxy announces the purchase.
constexpr Color COLOR_CAN_EXHANGE{12, 255, 0};
constexpr Color COLOR_CANNOT_EXHANGE{255, 0, 0};

// Gives an empty name when the item has no row, so callers can put it into a message unchecked.
std::string itemName(int item_id) {
  const ItemInfoRow* row = configReader().read(ITEM_INFO_CONFIG, item_id);
  return row ? row->item_name : std::string();
}

// What each shop's dialog says when the player cannot pay.
void explainShortBalance(int shop_id) {
  switch (shop_id) {
    case SHOP_ID_DIAMOND:
      // The shop's own word first, then the store's.
      floatMsg(tr("SHOP_NOT_DIAMOND_BUY"));
      return retrieveStoreProxy().handleDiamondShortage();
    case SHOP_ID_HONOR:
      return floatMsg(tr("SHOP_NOT_HONOR_BUY"));
    case SHOP_ID_TRIAL:
      return floatMsg(tr("SHOP_NOT_TRIAL_COIN_BUY"));
    case SHOP_ID_ARENA:
      return floatMsg(tr("SHOP_NOT_ARENA_COIN_BUY"));
    // Shops without a sentence of their own share one, filled with the name of the item they take
    // as currency.
    default:
      return floatMsg(tr("SHOP_NOT_COIN_BUY", itemName(shopCoinId(shop_id))));
  }
}

// One class for every shop: the shop of the offer gives its currency and its refusal.
class ShopExchangeLayer final : public DialogView<ShopExchangeArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "shop/ShopExchangeLayer.csb", .singleton = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_exchange", [this] { exchangeClick(); });
  }

  void startView(const ShopExchangeArgs& args) override {
    // Stored by value, so the price checked at the tap is the one the dialog shows.
    offer_ = args.data;
    // May be null. The three descriptions are then blank and the name is white.
    const ItemInfoRow* item = offer_.item_config_info;
    auto& name = get<Text>("Text_name");
    name.setText(offer_.item_name);
    name.setTextColor(item ? itemNameColor(item->item_quality) : colors::WHITE);
    get<Text>("Text_usage").setText(item ? item->use_des : "");
    get<Text>("Text_from").setText(item ? item->source_des : "");
    get<Text>("Text_info").setText(item ? item->item_des : "");
    get("Node_item").add<ItemAnimationCell>().setData(offer_.item_vo);
    utils::setItemSprite(get<Image>("Sprite_coin"), shopCoinId(offer_.shop_type));
    auto& total = get<Text>("Text_expend");
    total.setText(offer_.coin_price);
    // An exact balance is enough: 50 held for a price of 50 gets the can-exchange colour.
    // exchangeClick draws the line at the same place.
    total.setTextColor(shopCoinHeld(offer_.shop_type) >= offer_.coin_price ? COLOR_CAN_EXHANGE : COLOR_CANNOT_EXHANGE);
    showWithLayer();
  }

  void exchangeClick() {
    // The balance is read again here, since it may have changed while the dialog was open.
    if (offer_.coin_price > shopCoinHeld(offer_.shop_type)) {
      explainShortBalance(offer_.shop_type);
    } else {
      retrieveShopProxy().reqBuyShopItems(offer_.shop_type, offer_.shopitem_id);
    }
    // Runs in both branches and does not wait for the answer to the request.
    closeWhenOpened();
  }

  ShopItemData offer_{};
};

// The next portion of a resource that the day's price table sells for diamonds.
struct DailyPurchase {
  int item_id = 0;
  Notification<> const* bought = nullptr;
};

// FOOD picks the item, the price table, the notification and the request, while the layout is
// shared.
template <bool FOOD>
class DailyPurchaseLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "shop/FoodShopLayer.csb", .singleton = true};

 private:
  static constexpr int ITEM_ID = FOOD ? ITEM_ID_FOOD : ITEM_ID_ACT_POWER;

  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Close"});
    onTap("Button_buy", [this] { buyClick(); });
    // Each variant has its own mediator name and notification, so buying food does not close the
    // action power dialog.
    mediator(FOOD ? "FoodShopMediator" : "ActPowerShopMediator")
        .on(FOOD ? NOTI_SHOP_BUY_FOOD_SUCCEED : NOTI_SHOP_BUY_ACT_SUCCEED, [this] { closeWhenOpened(); });
  }

  void startView() override {
    showWithLayer();
    updateLayer();
  }

  void updateLayer() {
    const ShopProxy& shops = retrieveShopProxy();
    const int today = FOOD ? shops.timesTodayBuyFood() : shops.timesTodayBuyAct();
    // The tables are keyed by the number of the purchase: after 2 today, row 3 gives the next
    // portion. Without such a row the fill ends here with an error in the log.
    if (!readPrice(today + 1))
      return logError(FOOD ? "not found food config:{}" : "not found act config:{}", today + 1);
    const ItemInfoRow* item = configReader().read(ITEM_INFO_CONFIG, ITEM_ID);
    auto& name = get<Text>("Text_name");
    name.setText(item ? item->item_name : "");
    get<Text>("Text_usage").setText(item ? item->use_des : "");
    get<Text>("Text_from").setText(item ? item->source_des : "");
    get<Text>("Text_info").setText(item ? item->item_des : "");
    get<Text>("Text_num").setText(amount_);
    get<Text>("Text_price").setText(price_);
    get<Text>("Text_times_tips")
        .setText(FOOD ? tr("SHOP_BUY_FOOD_TIMES", today, retrieveVIPSystemProxy().timesBuyFood())
                      : tr("SHOP_BUY_ACT_POWER_TIMES", today));
    // Icon, frame and colour need the item's row. The amount and price above do not, so they are
    // already shown.
    if (!item) return;
    utils::addItemIcon(get("Panel_icon"), *item);
    get<Image>("Spr_Frame").setImage(fmt::format("s_common_item_frame_{}.png", item->item_quality));
    get<Image>("Sprite_bg").setImage(fmt::format("s_common_item_bg_{}.png", item->item_quality));
    name.setTextColor(itemNameColor(item->item_quality));
  }

  // Reports whether the table has a row for this purchase. If not, amount_ and price_ keep their
  // former values. The two tables name their amount column differently, hence the branches.
  bool readPrice(int purchase) {
    if constexpr (FOOD) {
      const BuyFoodRow* row = configReader().read(BUY_FOOD_CONFIG, purchase);
      if (row) std::tie(amount_, price_) = std::pair(row->food, row->diamond);
      return row != nullptr;
    } else {
      const BuyActRow* row = configReader().read(BUY_ACT_CONFIG, purchase);
      if (row) std::tie(amount_, price_) = std::pair(row->act_power, row->diamond);
      return row != nullptr;
    }
  }

  void buyClick() {
    // Comes before the balance check, so a player with full storage is told so and not sent to the
    // store. Action power has no such test.
    if (FOOD && retrieveBuildingProxy().checkStorageIsFullByItemID(ITEM_ID_FOOD)) {
      return floatMsg(tr("BUY_FOOD_IS_FULL"));
    }
    if (price_ > retrievePlayerProxy().playerDiamond()) return retrieveStoreProxy().handleDiamondShortage();
    FOOD ? retrieveShopProxy().reqBuyFood() : retrieveShopProxy().reqBuyActPower();
  }

  int amount_ = 0;
  int price_ = 0;
};

// Sample arguments for the exchange routes. The result of create is dereferenced, so the shop
// tables need an offer 2001.
ShopExchangeArgs sampleOffer() { return {*ShopItemData::create(2001, false, true)}; }

}  // namespace

void registerDialogs(ViewRegistry& views) {
  // Each route opens the same class. The shop type inside the offer, not the route, decides the
  // currency.
  for (const auto& route : SHOP_EXCHANGE_LAYERS) views.add<ShopExchangeLayer>(route, sampleOffer);
  views.add<DailyPurchaseLayer<true>>(FOOD_SHOP_LAYER);
  views.add<DailyPurchaseLayer<false>>(ACT_POWER_SHOP_LAYER);
}

}  // namespace tarvo::shop
