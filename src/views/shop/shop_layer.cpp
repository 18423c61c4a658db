// The coin shops: the menu of shops, and the chosen shop's offers with its refresh.
#include <fmt/format.h>

#include <array>
#include <string_view>

#include "base/log.h"
#include "base/numbers.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/shop_require_config.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "models/bag/bag_item.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/shop/notifications.h"
#include "models/shop/routes.h"
#include "models/shop/shop_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/icons.h"
#include "ui/items/item_cell.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/node_helpers.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/shop/shop_views.h"

namespace tarvo::shop {
namespace {

// Shows a menu of shops beside the chosen shop's offers, the player's balances and the refresh
// button. chgPage is the centre: it sets cur_tab_, reloads the offers and updates the balances and
// the refresh line, which both read cur_tab_. The cells keep only ids and look their offer up in
// the proxy, so a change to one offer redraws one cell. A refresh is only requested here; the new
// offers appear once NOTI_SHOP_CHANGE arrives and the light effect reaches its frame event.
constexpr int PARAM_RENEWAL_SECONDS = 152;
constexpr Color PRESSED_TINT{128, 128, 128};
// By shop id.
constexpr std::array<std::string_view, SHOP_ID_MAX> TITLE_FRAMES{"honor",  "diamond", "trial",    "arena", "map",
                                                                 "master", "union",   "treasure", "id9"};

// The level row that opens each shop, for the refusal; none for the shops that say nothing.
std::optional<int> openLevelParam(int shop_id) {
  // The numbers returned are ids for configReader().param, not levels: for the honor shop,
  // parameter 57 holds the level shown in the message.
  switch (shop_id) {
    case SHOP_ID_HONOR:
      return 57;
    case SHOP_ID_TRIAL:
      return 123;
    case SHOP_ID_ARENA:
      return 65;
    case SHOP_ID_WAR:
      return 75;
    case SHOP_ID_UNION:
      return 74;
    case SHOP_ID_EQUIP:
      return 105;
    default:
      return std::nullopt;
  }
}

// The diamond shop sells for diamonds, which the second balance shows; its first shows gold.
int firstBalanceItem(int shop_id) { return shop_id == SHOP_ID_DIAMOND ? ITEM_ID_GOLD : shopCoinId(shop_id); }

// One shop in the menu, tinted and marked with a lock while it is not opened.
class ShopMenuCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "shop/ShopMenuCell.csb"};

  void setData(const ShopMenuEntry& entry) {
    // Copied because setSelected is called later without the entry and needs to know whether the
    // shop is opened.
    entry_ = entry;
    auto& image = get<Image>("Image_Menu");
    image.setImage(fmt::format("s_shop_btn{}.png", entry.id));
    image.setColor(entry.opened ? colors::WHITE : PRESSED_TINT);
    get("Sprite_Lock").setVisible(!entry.opened);
    get<Text>("Text_name").setText(trNumbered("SHOP_NAME_", entry.id));
  }

  void setSelected(bool selected) {
    // A locked shop only has its animation stopped and never gets the selection image here.
    if (!entry_.opened) return stopCellAnim();
    get("Image_Selelct").setVisible(selected);
    // An opened cell plays its action for either value, so only the image tells which one is
    // chosen.
    timeline().play("action", true);
  }

  void stopCellAnim() {
    stopAllActions();
    if (timeline().isPlaying()) timeline().pause();
  }

 private:
  ShopMenuEntry entry_{};
};

class ShopCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "shop/ShopCell.csb"};

  // Keeps the two ids and not the offer, so that updateCell can be called alone when the proxy's
  // data has changed.
  void setData(const ShopItemData& offer) {
    shop_type_ = offer.shop_type;
    offer_id_ = offer.shopitem_id;
    updateCell();
  }

  void updateCell() {
    const ShopData* shop = retrieveShopProxy().dataShopByType(shop_type_);
    const ShopItemData* offer = shop ? shop->dataShopItem(offer_id_) : nullptr;
    // If the shop or the offer is gone from the proxy, the cell stays as it was last drawn.
    if (!offer) return;
    const auto& items = shop->listShopItems();
    // The offer's place in the shop, counted from 1: the first element gives 1. The subtraction is
    // valid only because dataShopItem points into the same array that listShopItems returns.
    index_ = static_cast<int>(offer - items.data()) + 1;
    // Created on the first update and reused afterwards. Adding one each time would pile up cells
    // in the node.
    if (!item_cell_) {
      item_cell_ = &get("Node_item").add<ItemAnimationCell>();
      item_cell_->setTipsEnabled(false);
    }
    item_cell_->setData(offer->item_vo);
    auto& name = get<Text>("shrinkText_name");
    name.setText(offer->item_name);
    if (offer->item_config_info) name.setTextColor(itemNameColor(offer->item_config_info->item_quality));
    get<Text>("Text_price").setText(offer->coin_price);
    utils::setItemSprite(get<Image>("Sprite_icon_coin"), shopCoinId(shop_type_));
    get("Image_unuse").setVisible(offer->isUnlock() && !offer->isCanBuy());
    get("Image_lock").setVisible(!offer->isUnlock());
    get("Panel_price").setVisible(offer->isUnlock());
    get("Text_unlock_des").setVisible(!offer->isUnlock());
    // The condition is built only for a locked offer. An unlocked one shows its price instead, and
    // is covered by the unusable image when it cannot be bought.
    if (!offer->isUnlock()) showLockDes();
    auto& flag = get<Image>("Sprite_type");
    // Only titles 1 and 2 have a flag image, such as s_store_flag_02.png for 2. For others the
    // flag is hidden and no file is asked for.
    flag.setVisible(offer->shop_title == 1 || offer->shop_title == 2);
    if (flag.isVisible()) flag.setImage(fmt::format("s_store_flag_0{}.png", offer->shop_title));
  }

  void showPressState(bool pressed) {
    auto& body = get("Panel_cell");
    body.setScale(pressed ? 0.95 : 1);
    // The tint reaches the panel's children because onCreate turned the colour cascade on.
    body.setColor(pressed ? PRESSED_TINT : colors::WHITE);
  }

 private:
  void onCreate() override {
    get("Panel_cell").setCascadeColor(true);
    onTouches("Image_bg", TouchArea::whilePressed([this] { showPressState(true); }, [this] { showPressState(false); }));
  }

  void showLockDes() {
    auto& text = get<Text>("Text_unlock_des");
    // The key joins shop and place: the second offer of shop 3 reads row 3002. index_ must
    // therefore be set first, as updateCell does.
    const ShopRequireRow* rule = configReader().read(SHOP_REQUIRE_CONFIG, shop_type_ * 1000 + index_);
    if (!rule) return text.setText("");
    std::string des;
    for (int part = 0; part < 2; ++part) {
      // A rule has up to two alternative conditions, and a type of 0 or less marks an unused one.
      if (rule->cell_type[part] <= 0) continue;
      // The joining word needs a condition before it. If only the second part is used, the text
      // starts with that condition.
      if (!des.empty()) des += tr("SHOP_UNLOCK_OR_TEXT");
      des += formatText(trNumbered("SHOP_UNLOCK_LIMIT_DESCRIPTIONS_", rule->cell_type[part]), rule->cell_param[part]);
    }
    // The closing words are added only when at least one condition was written, so a rule without
    // any gives an empty text.
    if (!des.empty()) des += tr("SHOP_UNLOCK_TEXT");
    utils::setRichString(text, des);
  }

  int shop_type_ = 0;
  int offer_id_ = 0;
  // Counted from 1, and 0 until the first successful update.
  int index_ = 0;
  ItemAnimationCell* item_cell_ = nullptr;
};

class ShopLayer final : public View<ShopArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "shop/ShopNewLayer.csb", .singleton = true, .full_screen = true};
  static constexpr std::string_view RESOURCE_EXCHANGE_FILENAME = "arena/ArenaLayer_tx.csb";
  static constexpr double REFRESH_EFFECT_SCALE = 0.6;

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_back"});
    onTap("Button_refresh", [this] { refreshClick(); });
    menu_->onTouch(*this, [this](ShopMenuCell& touched, const ShopMenuEntry& entry, int) {
      // All cells are cleared first, then the touched one is marked, so two shops are not marked
      // at once.
      menu_->forEachCell([](ShopMenuCell& cell, int) { cell.setSelected(false); });
      touched.setSelected(true);
      menuCellTouched(entry);
    });
    // Cells take their mark from cur_tab_ whenever the list fills them, which also covers the shop
    // chosen by the arguments and not by a touch.
    menu_->onUpdate(
        *this, [this](ShopMenuCell& cell, const ShopMenuEntry& entry, int) { cell.setSelected(entry.id == cur_tab_); });
    offers_->onTouch(*this, [this](ShopCell&, const ShopItemData& offer, int) { offerTouched(offer); });
    mediator("ShopLayerMediator")
        .on(NOTI_PLAYER_INFO_CHANGED, [this] { updatePlayerCoin(); })
        .on(NOTI_SHOP_ITEMS_CHANGE, [this](int offer_id) { updateItemCellByShopItemID(offer_id); })
        .on(NOTI_SHOP_CHANGE, [this] { updateCurrentPage(); });
  }

  void startView(const ShopArgs& args) override {
    // Comes before the menu is loaded, because the menu's cells compare themselves with cur_tab_
    // as they are filled.
    chgPage(args.page.value_or(SHOP_ID_DIAMOND));
    if (const int renewal = configReader().param(PARAM_RENEWAL_SECONDS); renewal > 0) {
      // Whole days are dropped before the hours are taken: 91800 seconds leave 5400 after a day,
      // which reads 01:30.
      const int hours = renewal % 86400 / 3600;
      const int minutes = renewal % 3600 / 60;
      get<Text>("Text_rf_time").setText(tr("SHOP_REFRESH_DESCRIPTION", fmt::format("{:02}:{:02}", hours, minutes)));
    }
    const std::vector<ShopMenuEntry> menu = retrieveShopProxy().listMenuData();
    menu_->reload(menu);
    // A shop missing from the menu leaves the list where it is, and its page still shows.
    const auto shown = std::ranges::find(menu, cur_tab_, &ShopMenuEntry::id);
    if (shown != menu.end()) menu_->offsetByCellIndex(static_cast<int>(shown - menu.begin()), false);
    showWithLayer();
  }

  void menuCellTouched(const ShopMenuEntry& entry) {
    // The treasure shop's page opens whatever its lock; a locked master shop says nothing.
    if (entry.opened || entry.id == SHOP_ID_TREASURE) return chgPage(entry.id);
    // Reached only for a locked shop. One without a level parameter gives no message.
    if (const auto param = openLevelParam(entry.id)) floatMsg(tr("SHOP_UNOPEN", configReader().param(*param)));
  }

  void chgPage(int shop_id, bool force = false) {
    // Also protects the lookup in TITLE_FRAMES. An id out of range leaves the page as it is, and
    // on first opening leaves cur_tab_ empty.
    if (shop_id < 1 || shop_id > SHOP_ID_MAX) return updateRefreshInfo();
    // force is for updateCurrentPage, which must reload the shop already on display after its
    // offers have changed.
    if (cur_tab_ == shop_id && !force) return;
    cur_tab_ = shop_id;
    // Shop ids count from 1 and the array from 0, so shop 2 takes "diamond".
    get<Image>("Sprite_title").setImage(fmt::format("s_shop_title_{}.png", TITLE_FRAMES[shop_id - 1]));
    get<Text>("Text_title").setText(trNumbered("SHOP_NAME_", shop_id));
    const ShopData* shop = retrieveShopProxy().dataShopByType(shop_id);
    // A shop without data gets an empty list, which clears the previous shop's offers.
    offers_->reload(shop ? shop->listShopItems() : std::vector<ShopItemData>{});
    utils::setItemSprite(get<Image>("Sprite_have_coin_1"), firstBalanceItem(shop_id));
    updatePlayerCoin();
    updateRefreshInfo();
  }

  // A light over each offer shown; the new offers come in under the first light.
  void updateCurrentPage() {
    bool first = true;
    offers_->forEachCell([this, &first](ShopCell& cell, int) {
      // The light becomes a child of the layer and not of the cell, so the cell's centre is
      // converted to the layer's coordinates.
      const Vec2 centre = toLocal(cell.toWorld(cell.size().center()));
      TimelineNode& light = TimelineNode::create(*this, centre, RESOURCE_EXCHANGE_FILENAME);
      light.setScale(REFRESH_EFFECT_SCALE);
      // The exchange yields true only for the first cell, so the page reloads once and not once
      // per light.
      if (std::exchange(first, false)) {
        light.onFrameEvent("light", *this,
                           [this](TimelineNode&) { chgPage(cur_tab_.value_or(SHOP_ID_DIAMOND), true); });
      }
      light.playAndRemove("action");
    });
    // With no cell on display there is no light to trigger the reload, so it is done at once.
    if (first) chgPage(cur_tab_.value_or(SHOP_ID_DIAMOND), true);
  }

  void updatePlayerCoin() {
    const PlayerProxy& player = retrievePlayerProxy();
    get<Text>("Text_have_coin_1")
        .setText(utils::numberConversion(player.numberByItemID(firstBalanceItem(cur_tab_.value_or(0)))));
    // The second balance is diamonds for each shop, while the first follows cur_tab_.
    get<Text>("Text_have_coin_2").setText(player.playerDiamond());
  }

  void updateRefreshInfo() {
    const ShopData* shop = cur_tab_ ? retrieveShopProxy().dataShopByType(*cur_tab_) : nullptr;
    // A hidden line leaves the day's renewal alone in the column, level with the button.
    get("Text_rf_times").setVisible(shop != nullptr);
    if (!shop) return;
    get<Text>("Text_rf_times").setText(tr("SHOP_FREE_REFRESH_TIMES", shop->freeRefreshTimes()));
    // Empty means that no refresh is left to offer, and the button hides. A price of 0 is a free
    // refresh, shown without icon and fee.
    const auto offer = shop->isCanRefreshShop();
    get("Button_refresh").setVisible(offer.has_value());
    if (!offer) return;
    get("Sprite_rf_icon").setVisible(offer->price > 0);
    get("Text_rf_fee").setVisible(offer->price > 0);
    get<Text>("Text_rf_fee").setText(offer->price);
  }

  void refreshClick() {
    const ShopData* shop = cur_tab_ ? retrieveShopProxy().dataShopByType(*cur_tab_) : nullptr;
    // A hidden line leaves the day's renewal alone in the column, level with the button.
    get("Text_rf_times").setVisible(shop != nullptr);
    if (!shop) return;
    const auto offer = shop->isCanRefreshShop();
    // The limit and the price are asked for again at the tap, as they may have changed since the
    // button was drawn. The limit comes first, so a player with no refresh left is not sent to the
    // store.
    if (!offer) return floatMsg(tr("SHOP_REFRESH_MAX_TIMES"));
    if (retrievePlayerProxy().playerDiamond() < offer->price) return retrieveStoreProxy().handleDiamondShortage();
    // The type comes from the same offer as the price just checked, so the request matches what
    // the player was shown.
    retrieveShopProxy().reqRefreshShopItems(*cur_tab_, offer->type);
  }

  void offerTouched(const ShopItemData& offer) {
    const ShopData* shop = retrieveShopProxy().dataShopByType(offer.shop_type);
    // The touched entry is the list's own. The proxy's present offer decides whether it can be
    // bought, and is the one handed to the dialog.
    const ShopItemData* held = shop ? shop->dataShopItem(offer.shopitem_id) : nullptr;
    // A locked or unbuyable offer ignores the touch without a message, since its cell already
    // shows the reason.
    if (!held || !held->isUnlock() || !held->isCanBuy()) return;
    // The offer's row names its shop, and a patched table may name one that this build does not have.
    const auto* dialog = shopExchangeRoute(offer.shop_type);
    if (!dialog)
      return logWarn("Offer {} belongs to shop {}, which has no buy dialog", offer.shopitem_id, offer.shop_type);
    openView(*dialog, {.data = *held});
  }

  void updateItemCellByShopItemID(int offer_id) {
    offers_->forEachCell([offer_id, this](ShopCell& cell, int index) {
      // The list's entry serves only to find the cell. updateCell then draws from the proxy, so
      // the new state shows without a reload or a lost scroll position.
      if (offers_->entries()[static_cast<std::size_t>(index)].shopitem_id == offer_id) cell.updateCell();
    });
  }

  // Empty until chgPage accepts a first id, then always within 1 to SHOP_ID_MAX.
  std::optional<int> cur_tab_;
  BoundList<ShopMenuCell, ShopMenuEntry> menu_{this, "Panel_menu"};
  BoundList<ShopCell, ShopItemData> offers_{this, "Panel_tab"};
};

}  // namespace

// Adds the shop screen and the dialogs, then declares the buttons that lead to them. Those buttons
// go through the proxy's requests and do not open a view directly.
void registerViews(ViewRegistry& views) {
  views.add<ShopLayer>(SHOP_LAYER, [] { return ShopArgs{}; });
  registerDialogs(views);
  // Shared by the wood and gold buttons, which both lead to the diamond shop.
  const auto openDiamondShop = [] { retrieveShopProxy().reqOpenShopLayer(SHOP_ID_DIAMOND); };
  declareFeature("shop",
                 {.openers = {{.place = "Button_addfood", .open = [] { retrieveShopProxy().reqFetchFoodInfo(); }},
                              {.place = "Button_addwood", .open = openDiamondShop},
                              {.place = "Button_addgold", .open = openDiamondShop},
                              {.entry = EntryPoint::LANDMARK, .place = "FileNode_shop", .open = [] {
                                 // Names no shop, unlike the wood and gold buttons.
                                 retrieveShopProxy().reqOpenShopLayer();
                               }}}});
}

}  // namespace tarvo::shop
