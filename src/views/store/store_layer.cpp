// The recharge store: the goods, and a page for each VIP level.
#include <algorithm>

#include <fmt/format.h>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constant_texts.h"
#include "config/tables/vip_info_config.h"
#include "engine/sprite.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/store/notifications.h"
#include "models/store/store_proxy.h"
#include "ui/dialogs_view_base.h"
#include "ui/lists/com_page_view.h"
#include "ui/lists/scroll_cell_lists.h"
#include "ui/node_helpers.h"
#include "ui/progress_bar.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/store/store_views.h"
#include "views/store/store_vip_info_layer.h"

namespace tarvo::store {
namespace {

// How long a month card runs. StoreCell::setData passes it to showCard, which shows it while no
// such card is running.
constexpr int MONTH_CARD_DAYS = 30;
constexpr int YEAR_CARD_DAYS = 365;
// Room added to the price's width before it is compared with the button's. The price sits in the
// middle, so half of this falls on each side.
constexpr double BUTTON_LABEL_MARGIN = 8;
constexpr double FRAME_MARGIN = 40;  // the least room between the store's frame and the window's sides

// One product in the goods list. setData picks the card look or the gift look and then fills in
// the price. updateInfo can be run again on its own when price details arrive later.
class StoreCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "store/StoreNewCell.csb"};

  // Keeps the pointer and copies nothing, so the product must outlive its use by this cell.
  // showCard and showGifts set the visibility of the same five nodes, so a cell that is given
  // another product keeps nothing from the last one. A node added to one branch needs setting in
  // the other as well.
  void setData(const RechargeVO* product) {
    data_ = product;
    const bool month = StoreProxy::_isMonthCardRechargeType(product->id);
    const bool year = StoreProxy::_isYearCardRechargeType(product->id);
    get<Text>("Text_Diamond").setText("X " + std::to_string(product->diamond_1));
    if (month || year) {
      // The first argument is the index into the activity proxy's card data: 0 for the month card,
      // 1 for the year card.
      showCard(month ? 0 : 1, month ? MONTH_CARD_DAYS : YEAR_CARD_DAYS);
    } else {
      showGifts();
    }
    get<Image>("Sprite_Icon").setImage(product->res_name);
    get<Text>("Text_Money").setText(std::to_string(product->currency_num) + currencyName(product->currency_type));
    updateInfo();
  }

  // Kept as text because the order takes it that way. Without a value the order carries none,
  // which differs from sending "0".
  void setFromDes(std::optional<int> from) { from_des_ = from ? std::optional(std::to_string(*from)) : std::nullopt; }

  // Needs data_, so setData must have run first. Until the product's info is there the price stays
  // hidden, and the button is still laid out around the placeholder text.
  void updateInfo() {
    auto& money = get<Text>("Text_Money");
    money.setVisible(data_->info.has_value());
    money.setText(data_->info ? data_->info->price : "unknown");
    auto& buy = get<Button>("Button_Buy");
    // The layout's own width is remembered once, before the first change. Reading it again later
    // would make a widened button the new minimum, and it could never shrink back.
    if (!button_width_) button_width_ = buy.width();
    // Measured after the text is set. With a layout width of 120, a price 130 wide gives 138, and
    // a later price 90 wide gives 120 again.
    buy.setWidth(std::max(money.width() + BUTTON_LABEL_MARGIN, *button_width_));
    // Centred from the new width, so this has to follow setWidth.
    money.setPosition({buy.width() / 2, buy.height() / 2});
  }

 private:
  void onCreate() override {
    // The product and the source are read at the tap, not when the handler is made, so the order
    // matches what the cell shows by then.
    onTap("Button_Buy", [this] { retrieveStoreProxy().reqOrder(data_->id, {.param2 = from_des_}); });
  }

  void showCard(int record, int lasts) {
    get("Panel_gift").setVisible(false);
    get("Sprite_flag_first").setVisible(false);
    // The flag is shown explicitly because showGifts may have hidden it on this same cell.
    auto& flag = get<Image>("Spr_Recommend");
    flag.setVisible(true);
    flag.setImage("s_store_flag_01.png");
    // Days left on the card. Above zero the remaining time is shown; at zero or below, the panel
    // with the card's full length takes its place.
    const int remain = retrieveActivityProxy().cardData()[static_cast<std::size_t>(record)].remain;
    get("Panel_RemainTime").setVisible(remain > 0);
    get("Panel_have_time").setVisible(remain <= 0);
    get<Text>("Text_RemainTime").setText(std::to_string(remain));
    get<Text>("Text_have_Time2").setText(std::to_string(lasts));
  }

  void showGifts() {
    get("Panel_RemainTime").setVisible(false);
    get("Panel_have_time").setVisible(false);
    // Without gifts the flag, the first-purchase sprite and the gift panel are all hidden. With
    // gifts, a first purchase shows the sprite and any other shows the panel, never both.
    const int gifts = data_->getRechargeGifts();
    auto& flag = get<Image>("Spr_Recommend");
    flag.setVisible(gifts > 0);
    flag.setImage("s_store_flag_02.png");
    get("Sprite_flag_first").setVisible(gifts > 0 && data_->isFirst());
    get<Text>("Label_Gift").setText(tr(data_->isFirst() ? "STORE_RECHARGE_FIRST_GIFT_DES" : "STORE_RECHARGE_GIFT_DES"));
    get<Text>("Text_Gift").setText(std::to_string(gifts));
    get("Panel_gift").setVisible(gifts > 0 && !data_->isFirst());
  }

  // Borrowed from the store's goods and null until setData.
  const RechargeVO* data_ = nullptr;
  std::optional<std::string> from_des_;
  // Empty until updateInfo first measures the button.
  std::optional<double> button_width_;
};

// Switches one frame between two contents: the goods table and the VIP pages. onCreate wires
// buttons and notifications, startView loads the data and picks the content, and the notifications
// then refresh only the parts they concern.
class StoreLayer final : public View<StoreArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "store/StoreNewLayer.csb", .singleton = true, .full_screen = true};

 private:
  // The base class handles the new size first, then the frame is scaled against the resulting
  // width.
  void onSizeChanged() override {
    View::onSizeChanged();
    fitFrame();
  }

  // A window narrower than the frame shows all of it, its close button too, a little smaller: also one that the store
  // opens in, before the frame pops in to that size.
  void fitFrame() {
    // The width test also keeps the division below from dividing by zero.
    if (Node* frame = tryGet("Panel_Content"); frame && frame->width() > 0) {
      // The cap at 1 means a wide window never enlarges the frame. A frame 1100 wide in a window
      // of 1000 gets 960 / 1100, about 0.87.
      frame->setScale(std::min(1.0, (width() - FRAME_MARGIN) / frame->width()));
    }
  }

  void onCreate() override {
    closeOnTap({"Button_Close"});
    onTap("Button_view_vip", [this] { showVipInfoList(); });
    onTap("Button_view_recharge", [this] { showStoreInfoList(); });
    onTap("Button_arrow_left", [this] { pages_->toPreviousPage(0.3); });
    onTap("Button_arrow_right", [this] { pages_->toNextPage(0.3); });
    // The callback reads from_des_ when it runs, so startView stores the source before it reloads
    // the goods.
    goods_->onCreate(*this, [this](StoreCell& cell) { cell.setFromDes(from_des_); });
    pages_->onPageChange(*this, [this](int page) { onPage(page); });
    // Must exist before updateVipInfo, which sets the percentage through this agent but the
    // visibility on the bar itself.
    vip_bar_ = &LoadingBarAgentEx::create(get<LoadingBar>("LoadingBar_vip"));
    vip_bar_->flashOnEachFill(*this, "s_store_vip_18.png");
    // New price info only refreshes the existing cells, while changed goods reload the whole list.
    // A gift change touches a single VIP page, and a level change only the level, bar and texts of
    // updateVipInfo.
    mediator("StoreLayerMediator")
        .on(NOTI_STORE_UPDATE_INFO, [this] { goods_->forEachCell([](StoreCell& cell, int) { cell.updateInfo(); }); })
        // The cells point into the goods, which a new fetch replaces.
        .on(NOTI_STORE_GOODS_CHANGED, [this] { goods_->reload(retrieveStoreProxy().getRechargeData()); })
        .on(NOTI_ACTIVITY_VIP_GIFT_CHANGE, [this](int position) { updateVipGiftByIndex(position); })
        .on(NOTI_PLAYER_INFO_VIP_LEVEL_CHANGED, [this] { updateVipInfo(); });
  }

  // The order matters: from_des_ is set before the goods are loaded, and vip_datas_ before
  // showVipInfoList, which limits the page by the number of entries.
  void startView(const StoreArgs& args) override {
    from_des_ = args.layer_param.from;
    StoreProxy& store = retrieveStoreProxy();
    store.reqProductInfo();
    goods_->reload(store.getRechargeData());
    // The layer's own list of the VIP levels. It is not refreshed by itself; updateVipGiftByIndex
    // replaces single entries.
    vip_datas_ = retrieveActivityProxy().listVIPData();
    updateVipInfo();
    if (args.is_vip_page) {
      showVipInfoList(args.layer_param.vip);
    } else {
      showStoreInfoList();
    }
    fitFrame();
    utils::playOpenLayerAction(get("Panel_Content"));
    showWithLayer();
  }

  // Handles three cases: no row for the level hides the bar and all its texts, a row without a
  // following one shows the text for the highest level, and otherwise the way to the next level is
  // shown.
  void updateVipInfo() {
    const PlayerProxy& player = retrievePlayerProxy();
    const int level = player.playerVipLevel();
    const int exp = player.playerVipCurLevelExp();
    get<Text>("BitmapFontLabel_vip_level").setText(level);
    const VipInfoRow* row = configReader().read(VIP_INFO_CONFIG, level);
    const VipInfoRow* next = configReader().read(VIP_INFO_CONFIG, level + 1);
    auto& bar = get<LoadingBar>("LoadingBar_vip");
    bar.setVisible(row != nullptr);
    get("Text_exp_progress").setVisible(row != nullptr);
    get("Panel_next_info").setVisible(row && next);
    get("Text_info_max").setVisible(row && !next);
    if (!row) return;
    const int need = row->vip_value;
    // 100.0 comes first so that the division is not done in whole numbers: 30 of 120 gives 25. A
    // need of zero counts as full, and experience beyond the need stops at 100.
    vip_bar_->setPercent(need > 0 ? std::min(100.0 * exp / need, 100.0) : 100.0);
    get<Text>("Text_exp_progress").setText(fmt::format("{}/{}", exp, need));
    if (!next) return;
    // What is still missing, held at zero: a need of 120 with 30 gathered shows 90.
    get<Text>("Text_need").setText(std::max(need - exp, 0));
    get<Text>("BitmapFontLabel_uplv").setText("VIP" + std::to_string(next->vip_level));
  }

  void showStoreInfoList() {
    get("Button_view_recharge").setVisible(false);
    get("Panel_vip_info2").setVisible(false);
    get("Button_view_vip").setVisible(true);
    get("Panel_Table").setVisible(true);
  }

  // Page indexes equal VIP levels here, with page 0 for VIP 0. A requested level is clamped to the
  // list, so asking for 20 with 16 entries lands on 15; an empty list gives 0.
  void showVipInfoList(std::optional<int> vip = std::nullopt) {
    get("Button_view_recharge").setVisible(true);
    get("Panel_vip_info2").setVisible(true);
    get("Button_view_vip").setVisible(false);
    get("Panel_Table").setVisible(false);
    // At VIP 0 the first page worth reading is VIP 1's.
    const int page = std::clamp(vip.value_or(std::max(retrievePlayerProxy().playerVipLevel(), 1)), 0,
                                std::max(static_cast<int>(vip_datas_.size()) - 1, 0));
    // The pages are built on the first visit to the VIP side, so a player who looks only at the
    // goods does not pay for them. Later visits just move to the page.
    if (!pages_built_) {
      pages_built_ = true;
      pages_->reload(vip_datas_, page);
    } else {
      pages_->toPage(page);
    }
    // Called directly, so the arrows are right without relying on a page change being reported.
    onPage(page);
  }

  // The arrows vanish at the ends: with five pages, page 0 has no left one and page 4 no right
  // one. An empty list shows neither for page 0.
  void onPage(int page) {
    get("Button_arrow_left").setVisible(page > 0);
    get("Button_arrow_right").setVisible(page + 1 < static_cast<int>(vip_datas_.size()));
  }

  // Positions count from 1 and indexes from 0, so position 3 is entry 2.
  void updateVipGiftByIndex(int position) {
    if (position < 1) return;
    if (const auto refreshed = retrieveActivityProxy().listVIPData(); position <= std::ssize(refreshed)) {
      // The stored entry is renewed even if its page does not exist yet, since the pages are built
      // from this list later.
      vip_datas_[static_cast<std::size_t>(position - 1)] = refreshed[static_cast<std::size_t>(position - 1)];
    }
    if (StoreVipInfoLayer* page = pages_->getCellByIndex(position - 1)) {
      // Only the gift part of the page changes; its texts and rewards are left as they are.
      page->setGift(vip_datas_[static_cast<std::size_t>(position - 1)]);
    }
  }

  std::optional<int> from_des_;
  LoadingBarAgentEx* vip_bar_ = nullptr;
  std::vector<VIPData> vip_datas_;
  // Set by the first showVipInfoList; from then on the pages are not reloaded.
  bool pages_built_ = false;
  BoundList<StoreCell, const RechargeVO*> goods_{this, "Panel_Table"};
  BoundPages<StoreVipInfoLayer, VIPData> pages_{this, "PageView"};
};

// A choice between ways to pay, for an edition that sells through two.
class CardSelectLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "store/CardSelectLayer.csb", .singleton = true};

 private:
  void onCreate() override { closeOnTap({"UI_Layer"}); }
  void startView() override { showWithLayer(); }
};

}  // namespace

// Both openers ask the store proxy for its info instead of opening the view themselves. The VIP
// button passes true. The red dot's condition is tied to the VIP gift notification, so a change to
// the gifts must send it for the dot to follow.
void registerViews(ViewRegistry& views) {
  views.add<StoreLayer>(STORE_LAYER, [] { return StoreArgs{}; });
  views.add<CardSelectLayer>(CARD_SELECT_LAYER);
  registerVipViews(views);
  declareFeature("store",
                 {
                     .openers = {{.place = "Button_vip", .open = [] { retrieveStoreProxy().reqStoreInfo(true); }},
                                 {.place = "Button_adddiamond", .open = [] { retrieveStoreProxy().reqStoreInfo(); }}},
                     .red_dots = {{.sprite = "Sprite_vip_red",
                                   .lit = [] { return retrieveActivityProxy().checkVIPPackageRemind(); },
                                   .changed_by = {changedBy(NOTI_ACTIVITY_VIP_GIFT_CHANGE)}}},
                     .town_fetch = [] { retrieveStoreProxy().tryFetchStoreInfo(); },
                 });
}

}  // namespace tarvo::store
