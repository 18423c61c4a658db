// The limited-time exchange's page on the activity screen: an offer card for each row, with its remind switch.
#include "config/client_localize.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/time_exchange_proxy.h"
#include "models/player/notifications.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/store/store_proxy.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/day_countdown.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::time_exchange {
namespace {

// Shows an activity's offers as a list of cards and registers that page along with the calls that
// fetch its data. The page loads the proxy's rows when it is created. Later
// NOTI_ACTIVITY_TIME_EXCHANGE_CHANGE refills the card with the given id, while
// NOTI_PLAYER_INFO_CHANGED only has the cards compare their price with the diamonds now held. A
// purchase is merely requested by the card, which shows the outcome once a notification refills
// it.
constexpr std::string_view RULES = "012.txt";
const Color LEFT_COLOR{0, 255, 0};
const Color LEFT_OUTLINE{2, 88, 0};
const Color NONE_COLOR{255, 0, 0};
const Color NONE_OUTLINE{98, 9, 9};

class TimeExchangeCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/TimeExchangeCell.csb"};

  // Copies the id, the price and the two flags out of the row, so that the tap handlers and
  // updateBtnState() can work later without the row itself.
  void setData(const TimeExchangeRow* row) {
    id_ = row->id;
    price_ = row->price_new;
    remind_ = row->remind_enabled;
    get<ItemCell>("Node_from_item").setData(BagItemVO(ITEM_ID_DIAMOND, row->price_new));
    get<ItemCell>("Node_to_item").setData(BagItemVO(row->goods_id, row->number));
    get<Text>("Text_title").setText(tr("ACTIVITY_TIME_EXCHANGE_CELL_TITLE", row->discount));
    auto& left = get<Text>("Text_exchange");
    left.setText(tr("ACTIVITY_TIME_EXCHANGE_TIMES", row->remain_times, row->count_ltd));
    // Has to be set before updateBtnState() below, which reads it for the button's state, picture
    // and label.
    can_take_ = row->isCanExchange();
    left.setTextColor(can_take_ ? LEFT_COLOR : NONE_COLOR);
    left.setOutline(2, can_take_ ? LEFT_OUTLINE : NONE_OUTLINE);
    setColor(can_take_ ? Color{255, 255, 255} : Color{192, 192, 192});
    // Passes the tint on to the card's children, so that a spent offer turns grey as a whole.
    setCascadeColor(true);
    get("Image_select").setVisible(remind_);
    updateBtnState();
  }

  // An offer still open stays tappable: without the diamonds its button leads to the store, in the store's look. A
  // spent one keeps its label.
  void updateBtnState() {
    auto& button = get<Button>("Button_exchange");
    // The exact price is enough: 100 diamonds cover a price of 100, while 99 switch the button to
    // the store's look.
    const bool affordable = retrievePlayerProxy().playerDiamond() >= price_;
    button.setEnabled(can_take_);
    button.setBright(can_take_);
    button.setImage(can_take_ && !affordable ? "art_res/ui/button_secondary.png" : "art_res/ui/button_primary.png");
    if (can_take_) {
      get<Text>("shrinkText_Label_btn")
          .setText(
              tr(affordable ? "ACTIVITY_TIME_EXCHANGE_BTN_TITLE_USABLE" : "ACTIVITY_TIME_EXCHANGE_BTN_TITLE_UNUSABLE"));
    }
  }

  int offerId() const { return id_; }

 private:
  void onCreate() override {
    onTap("Button_exchange", [this] {
      // The diamonds are read again at the tap rather than taken from the button's look. With 80
      // held and a price of 100, the shortage is handled and no purchase is requested.
      if (retrievePlayerProxy().playerDiamond() < price_) return retrieveStoreProxy().handleDiamondShortage();
      allowedOrExplain(retrieveTimeExchangeProxy().reqBuy(id_));
    });
    onTap("Button_select", [this] {
      // The switch turns at once, without waiting for an answer, and the proxy is given the same
      // new value that the mark shows.
      remind_ = !remind_;
      get("Image_select").setVisible(remind_);
      retrieveTimeExchangeProxy().setRemindEnabled(id_, remind_);
    });
  }

  int id_ = 0;
  int price_ = 0;
  bool remind_ = false;
  bool can_take_ = false;
};

class TimeExchange final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/TimeExchange.csb"};

 private:
  void onCreate() override {
    list_ = &ComScrollListView<TimeExchangeCell, const TimeExchangeRow*>::on(get("Panel_tab"));
    list_->setCellName("time_exchange_cell");
    list_->onScroll(*this, [this] { checkArrow(); });
    // Noted before the first checkArrow(), because a sliding arrow no longer stands at its resting
    // place and setArrow() needs that place to put it back.
    for (Arrow* arrow : {&left_, &right_}) arrow->home = get(arrow->node).position();
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
    mediator()
        .on(NOTI_ACTIVITY_TIME_EXCHANGE_CHANGE, [this](int id) { updateByID(id); })
        .on(NOTI_PLAYER_INFO_CHANGED,
            [this] { list_->forEachCell([](TimeExchangeCell& cell, int) { cell.updateBtnState(); }); });
    utils::setRichString(get<Text>("Text_des"), tr("ACTIVITY_TIME_EXCHANGE_DESCRIPTION"));
    list_->reload(retrieveTimeExchangeProxy().listData());
    // Scrolling is the only other thing that checks the arrows, so the first state is set by hand.
    checkArrow();
  }

  // Without the event's times no time is left, and the count never starts.
  void onEnter() override {
    ViewBase::onEnter();
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_TIME_EXCHANGE);
    Text& days = get<Text>("Text_day");
    // A negative remainder counts as 0 too.
    utils::showDayCountdown(days, days, get<Text>("Text_time"), std::max(0.0, info ? info->timeRemain() : 0.0));
  }

  void updateByID(int id) {
    const TimeExchangeRow* row = retrieveTimeExchangeProxy().dataByID(id);
    // An id the proxy does not know leaves the cards as they are.
    if (!row) return;
    list_->forEachCell([row](TimeExchangeCell& cell, int) {
      if (cell.offerId() == row->id) cell.setData(row);
    });
  }

  // The arrows only point where more offers lie, sliding that way; they take no taps.
  struct Arrow {
    std::string_view node;
    Vec2 drift;
    Vec2 home{};
    bool on = false;
  };

  void checkArrow() {
    const TableView& table = list_->getTableView();
    // Cards that all fit put the table at its start and its end at once, and neither arrow shows.
    // Midway through a longer list both do; at its start only the right one.
    const bool scrolls = !(table.isAtStart() && table.isAtEnd());
    setArrow(left_, scrolls && !table.isAtStart());
    setArrow(right_, scrolls && !table.isAtEnd());
  }

  void setArrow(Arrow& arrow, bool on) {
    // This runs on each scroll callback, so an unchanged arrow must return here; otherwise its
    // slide would start over again and again.
    if (on == arrow.on) return;
    arrow.on = on;
    Node& node = get(arrow.node);
    // Comes before the rest: a slide still running would move the arrow away again after it has
    // been put back.
    node.stopAllActions();
    node.setVisible(on);
    if (on) return node.runAction(utils::makeArrowAction(arrow.drift, ARROW_PERIOD));
    // The stop may catch the arrow midway, so its place and opacity are restored for the next
    // slide to start from.
    node.setPosition(arrow.home);
    node.setOpacity(OPAQUE);
  }

  static constexpr double ARROW_PERIOD = 1.5;
  Arrow left_{.node = "Button_left", .drift = {-15, 0}};
  Arrow right_{.node = "Button_right", .drift = {15, 0}};
  // Null until onCreate() attaches the list to its panel; the handlers set up there rely on it.
  ComScrollListView<TimeExchangeCell, const TimeExchangeRow*>* list_ = nullptr;
};

}  // namespace

void registerViews(ViewRegistry&) {
  addActivityPage(ACTIVITY_ID_TIME_EXCHANGE,
                  {.fetch = [] { retrieveTimeExchangeProxy().reqFetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<TimeExchange>(); }});
  declareFeature("time_exchange", {.activity_fetch = [] { retrieveTimeExchangeProxy().tryFetchData(); },
                                   .player_changed =
                                       [](const PlayerStateChange& change) {
                                         // Tested before it is dereferenced: a player change that
                                         // leaves it unset does not reach the proxy.
                                         if (change.diamond_change) {
                                           retrieveTimeExchangeProxy().onDiamondChg(*change.diamond_change);
                                         }
                                       }});
}

}  // namespace tarvo::time_exchange
