// The festivals' screens: one framed dialog for each holiday around the same content page of login, exchange and
// recharge tasks, and the town's festival button.
#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/activity_festival_switch_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/festival/festival_proxy.h"
#include "models/festival/notifications.h"
#include "models/festival/routes.h"
#include "models/player/player_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/store/notifications.h"
#include "models/store/store_proxy.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/day_countdown.h"
#include "ui/icons.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::festival {
namespace {

// Each holiday dialog adds one content page while it is created, has it fill in the held items and
// tab dots, and on start sets a portrait and opens the login tab. The page asks
// ActivityFestivalProxy for the tasks of the chosen tab and copies them into that tab's list,
// which is built on first use. Rows send claims and reminder switches straight to the proxy, and a
// recharge goes through the page to the store. Results come back as notifications, on which the
// page reloads the current list and the dots. The town button and its red dot read the same proxy.
constexpr std::string_view RULES = "020.txt";
// Slightly more than five, so five rewards fit whole and a sixth shows only its edge.
constexpr double SLOTS_IN_VIEW = 5.1;
constexpr int SLOTS_WITHOUT_SCROLL = 5;
// Taken off the height of the recharge list alone, since Image_recharge is visible only on that
// tab.
constexpr double BANNER_HEIGHT = 32;
// Bounds the numbered nodes Sprite_res1 to Sprite_res4 and Text_res_1 to Text_res_4 in both the
// exchange row and the page, and the item array of the festival's config row. Raising it needs all
// of them extended.
constexpr int COST_PLACES = 4;
// The values are part of node names, such as Button_select2 for EXCHANGE, and index the page's
// list array. They start at 1, which leaves 0 free for no tab chosen yet.
enum Page { LOGIN = 1, EXCHANGE = 2, RECHARGE = 3 };

// Recharge has no fixed task type: the proxy is asked on every call, so the result should not be
// kept across festivals.
int taskTypeOf(int page) {
  switch (page) {
    case LOGIN:
      return FestivalTaskDataVO::LOGIN;
    case EXCHANGE:
      return FestivalTaskDataVO::EXCHANGE;
    default:
      return ActivityFestivalProxy::getCurrentRecahrgeType();
  }
}

// Dragging is on only when there is something out of view: five rewards leave the strip still, six
// let it scroll. The flag is set both ways because the same strip is refilled for other tasks.
void fillRewards(ItemAnimationList& strip, const ItemList& items) {
  strip.configure({.cells_in_view = SLOTS_IN_VIEW}).reload(items);
  strip.setTouchEnabled(std::ssize(items) > SLOTS_WITHOUT_SCROLL);
}

// The helper takes the opposite flag, so the negation lives here and callers pass plain done.
void colourProgress(Text& text, bool done) { utils::switchUITextColor(!done, text); }

// A login or recharge task; a recharge not yet done asks the page, by a notification, for the way to the store.
class FestivalTaskCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/FestivalTaskCell.csb"};

  // The tap handlers are bound once and read these fields when tapped, so refilling the row with
  // another task redirects its buttons without binding them again.
  void setData(const FestivalTaskDataVO& task) {
    id_ = task.id();
    // Copied for login tasks too, but sent only when recharge_ is set.
    diamonds_ = task.config().type_param;
    recharge_ = task.isRechargeType();
    utils::setRichString(get<Text>("Text_des"), task.getTaskTitle());
    fillRewards(*items_, task.dropItems());
    updateCellState(task);
  }

 private:
  void onCreate() override {
    items_ = &ItemAnimationList::on(get("Panel_list"));
    onTap("Button_get", [this] { retrieveActivityFestivalProxy().reqGetAward(id_); });
    onTap("Button_goto", [this] {
      if (recharge_) sendNotification(NOTI_RECHARGE_GOTO_RECHARGE, {.is_open_layer = true, .diamond = diamonds_});
    });
  }

  // Exactly one of Button_get, Button_undone, Button_goto and Image_received ends up visible. A
  // claimable reward wins over done, so a task that reports both still offers its button.
  void updateCellState(const FestivalTaskDataVO& task) {
    auto& claim = get<Button>("Button_get");
    // Stopped before the state is known, because the row may have last shown a claimable task
    // whose animation would otherwise carry on.
    utils::stopBtnFinishAnim(claim);
    const bool claimable = task.isCanGet();
    const bool done = !claimable && task.isDone();
    claim.setVisible(claimable);
    if (claimable) {
      utils::playBtnFinishAnim(claim);
      // With 3 rewards waiting the label carries the number; with 1 it uses the plain text.
      const int waiting = task.getCanGetTimes();
      get<Text>("Label_btn")
          .setText(waiting > 1 ? tr("ACTIVITY_FESTIVAL_GET_TEXT2", waiting) : tr("ACTIVITY_FESTIVAL_GET_TEXT"));
    }
    get("Button_undone").setVisible(!claimable && !done && !task.isRechargeType());
    get("Button_goto").setVisible(!claimable && !done && task.isRechargeType());
    get("Image_received").setVisible(done);
    get<Image>("Image_bg").setImage(claimable ? "s_common_finish_bg.png" : "s_common_scalebg_51.png");
    auto& info = get<Text>("Text_task_info");
    info.setText(task.getTaskInfoDes());
    colourProgress(info, done);
  }

  // Points at the strip on Panel_list and is set in onCreate, which has to run before the first
  // setData.
  ItemAnimationList* items_ = nullptr;
  int id_ = 0;
  int diamonds_ = 0;
  bool recharge_ = false;
};

class FestivalExchangeCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/FestivalExchangeCell.csb"};

  // Fills the cost places from the left: a task with two costs uses places 1 and 2 and hides 3 and
  // 4. Costs beyond the fourth are not shown.
  void setData(const FestivalTaskDataVO& task) {
    id_ = task.id();
    // The switch may have been turned since the row's copy was taken.
    remind_ = retrieveActivityFestivalProxy().getRemindEnabled(id_).value_or(task.isRemindEnabled());
    const ItemList& costs = task.listExchangeItems();
    for (int place = 0; place < COST_PLACES; ++place) {
      const bool shown = place < std::ssize(costs);
      auto& icon = get<Image>(fmt::format("Sprite_res{}", place + 1));
      auto& amount = get<Text>(fmt::format("Text_res_{}", place + 1));
      // Set for hidden places as well, since an earlier task in this row may have used more of
      // them.
      icon.setVisible(shown);
      amount.setVisible(shown);
      if (!shown) continue;
      const BagItemVO& cost = costs[static_cast<std::size_t>(place)];
      utils::setItemSprite(icon, cost.item_id);
      amount.setText(fmt::format("x{}", cost.count));
    }
    fillRewards(*items_, task.dropItems());
    get("Image_select").setVisible(remind_);
    updateCellState(task);
  }

 private:
  void onCreate() override {
    items_ = &ItemAnimationList::on(get("Panel_items"));
    onTap("Button_get", [this] { retrieveActivityFestivalProxy().reqGetAward(id_); });
    onTap("Button_select", [this] {
      // The mark flips at once and the proxy is told afterwards, so the row does not wait for an
      // answer.
      remind_ = !remind_;
      get("Image_select").setVisible(remind_);
      retrieveActivityFestivalProxy().setRemindEnabled(id_, remind_);
    });
  }

  // Done is tested first here, the reverse of the login and recharge rows, so a used-up exchange
  // never offers its button even if the task still reports it can be claimed. Such a row shows
  // Button_outdate together with Image_received.
  void updateCellState(const FestivalTaskDataVO& task) {
    const bool done = task.isDone();
    const bool claimable = !done && task.isCanGet();
    get("Button_get").setVisible(claimable);
    get("Button_outdate").setVisible(!claimable);
    // Done selects the text for no exchanges left; otherwise the text is the one for too few
    // medals.
    get<Text>("shrinkText_btn_3")
        .setText(tr(done ? "ACTIVITY_FESTIVAL_EXCHANGE_TIMES_OUT" : "ACTIVITY_FESTIVAL_NOT_ENOUGH_MEDAL"));
    get("Image_received").setVisible(done);
    auto& info = get<Text>("Text_exchange_des");
    info.setText(task.getTaskInfoDes());
    colourProgress(info, done);
  }

  ItemAnimationList* items_ = nullptr;
  int id_ = 0;
  bool remind_ = false;
};

// The rows keep copies of the tasks: a quiet fetch replaces the model's before its drops are in and it tells.
using TaskList = ComScrollListView<FestivalTaskCell, FestivalTaskDataVO>;
using ExchangeList = ComScrollListView<FestivalExchangeCell, FestivalTaskDataVO>;

// Holds the chosen tab, up to three lists and one pending recharge request. After creation it
// shows no list until tabTo is first called.
class FestivalContentLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/FestivalContentLayer.csb"};

  // The festival's items held, and the tabs' dots.
  void updateLayer() {
    // Without a current festival, or without a config row for it, every item reads as 0 and all
    // four places are hidden.
    const std::optional<int> festival = retrieveActivityFestivalProxy().getCurrentActivityID();
    const ActivityFestivalSwitchRow* row =
        festival ? configReader().read(ACTIVITY_FESTIVAL_SWITCH_CONFIG, *festival) : nullptr;
    for (int place = 0; place < COST_PLACES; ++place) {
      const int item = row ? row->item[static_cast<std::size_t>(place)] : 0;
      auto& icon = get<Image>(fmt::format("Sprite_res{}", place + 1));
      auto& count = get<Text>(fmt::format("Text_res_{}", place + 1));
      icon.setVisible(item > 0);
      count.setVisible(item > 0);
      if (item <= 0) continue;
      utils::setItemSprite(icon, item);
      count.setText(fmt::format("x{}", retrievePlayerProxy().numberByItemID(item)));
    }
    updateTabRed();
  }

  // Choosing the tab already open does nothing, not even a reload; fresh data arrives through the
  // notifications instead. page_ has to change before updateCurrentPage, which reads it to pick
  // the list and the tasks.
  void tabTo(int page) {
    if (page == page_) return;
    page_ = page;
    updateCurrentPage();
    for (int tab = LOGIN; tab <= RECHARGE; ++tab) {
      get(fmt::format("Button_select{}", tab)).setVisible(tab != page_);
      get(fmt::format("Image_select{}", tab)).setVisible(tab == page_);
    }
  }

 private:
  void onCreate() override {
    // All selected marks start hidden, and the first tabTo swaps one in for its button.
    for (int tab = LOGIN; tab <= RECHARGE; ++tab) {
      get(fmt::format("Image_select{}", tab)).setVisible(false);
      // The tab number is captured by value, as the loop variable is gone by the time of a tap.
      onTap(fmt::format("Button_select{}", tab), [this, tab] { tabTo(tab); });
    }
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
    mediator()
        .on(NOTI_ACTIVITY_FESTIVAL_GET_AWARD,
            [this] {
              // An award can change how many items are held, so the counts are refreshed along
              // with the dots; a plain festival change below reloads just the rows and the dots.
              updateLayer();
              updateCurrentPage();
            })
        .on(NOTI_RECHARGE_SUBMIT_SUCCESS, [] { retrieveActivityFestivalProxy().reqFetchData(false); })
        .on(NOTI_ACTIVITY_FESTIVAL_CHANGE,
            [this] {
              updateCurrentPage();
              updateTabRed();
            })
        .on(NOTI_RECHARGE_GOTO_RECHARGE, [this](const RechargeGoto& request) { onGotoRecharge(request); })
        .on(NOTI_STORE_UPDATE_INFO, [this] { onStoreUpdateInfo(); });
  }

  // Builds a tab's list on its first visit and returns the same one later. The page must be 1 to
  // 3.
  ScrollListBase& listOf(int page) {
    // A reference to the array slot, so assigning list below is what stores the new list.
    ScrollListBase*& list = lists_[static_cast<std::size_t>(page)];
    if (list) return *list;
    Node& container = get("Panel_container");
    auto& table = container.add<TableView>();
    // In a container 500 high, the recharge list gets 468 and the other two get 500.
    table.setSize({container.width(), container.height() - (page == RECHARGE ? BANNER_HEIGHT : 0)});
    table.setRules({.gap = {0, 4}});
    if (page == EXCHANGE) {
      auto& exchanges = ExchangeList::on(table);
      exchanges.setCellName("festival_exchange_cell");
      list = &exchanges;
    } else {
      auto& tasks = TaskList::on(table);
      tasks.setCellName(page == LOGIN ? "festival_login_cell" : "festival_recharge_cell");
      list = &tasks;
    }
    return *list;
  }

  // Also runs from notifications, which can arrive before any tab is chosen; page 0 then returns
  // early instead of building a list for it.
  void updateCurrentPage() {
    if (page_ == 0) return;
    for (int page = LOGIN; page <= RECHARGE; ++page) {
      // Tabs not yet visited have no list and are skipped here, so hiding the others builds
      // nothing.
      if (ScrollListBase* list = lists_[static_cast<std::size_t>(page)]) list->getTableView().setVisible(page == page_);
    }
    ScrollListBase& list = listOf(page_);
    list.getTableView().setVisible(true);
    std::vector<FestivalTaskDataVO> tasks;
    for (const FestivalTaskDataVO* task : retrieveActivityFestivalProxy().listDataByType(taskTypeOf(page_)))
      tasks.push_back(*task);
    if (page_ == EXCHANGE) {
      // The cast is unchecked and relies on listOf creating an ExchangeList for EXCHANGE and a
      // TaskList for the other pages. Both places must change together.
      static_cast<ExchangeList&>(list).reload(tasks);
    } else {
      static_cast<TaskList&>(list).reload(tasks);
    }
    get("Image_recharge").setVisible(page_ == RECHARGE);
  }

  // Covers all three tabs, so a tab that is not open can still show its dot.
  void updateTabRed() {
    const ActivityFestivalProxy& festival = retrieveActivityFestivalProxy();
    for (int page = LOGIN; page <= RECHARGE; ++page) {
      get(fmt::format("Sprite_t_red{}", page)).setVisible(festival.isHasRemindByType(taskTypeOf(page)));
    }
  }

  // One order per tap: the amount is forgotten once it is paid for.
  void onGotoRecharge(const RechargeGoto& request) {
    // Payment waits for the store's update notification. A second request before that replaces the
    // first, so only the latest amount is ordered.
    goto_param_ = request;
    retrieveStoreProxy().reqProductInfo();
  }
  void onStoreUpdateInfo() {
    // The request is emptied before the payment call, so a store update raised during that call,
    // or one nobody here asked for, orders nothing.
    if (const std::optional<RechargeGoto> request = std::exchange(goto_param_, std::nullopt)) {
      retrieveStoreProxy().reqPayByDiamond(request->diamond, request->is_open_layer);
    }
  }

  // Indexed by page number, so there are four slots and slot 0 stays null. The pointers do not own
  // the lists.
  std::array<ScrollListBase*, RECHARGE + 1> lists_{};
  int page_ = 0;
  std::optional<RechargeGoto> goto_param_;
};

// Common part of the holiday dialogs. onCreate adds the content page, so it has to run before
// showFestival uses content_.
class FestivalActivityBaseLayer : public DialogsViewBase {
 protected:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Back"});
    Node& container = get("Panel_container");
    content_ = &container.add<FestivalContentLayer>();
    // Fills the held items and the dots only; rows are loaded once showFestival picks a tab.
    content_->updateLayer();
  }

  // The login page first, whatever the arguments say.
  void showFestival(int portrait_unit) {
    // A unit missing from the table leaves the layout's own picture in place, and the dialog still
    // opens.
    if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, portrait_unit)) {
      utils::setSprite(get<Image>("Sprite_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    }
    // The tab is filled before the dialog is shown.
    content_->tabTo(LOGIN);
    showWithLayer();
  }

  // The remaining time is read on each entry, so the countdown starts from the proxy's current
  // value.
  void onEnter() override {
    DialogsViewBase::onEnter();
    utils::showDayCountdown(*this, get<Text>("Text_day"), get<Text>("Text_time"),
                            retrieveActivityFestivalProxy().getRemainTime());
  }

 private:
  FestivalContentLayer* content_ = nullptr;
};

// The number is a key into UNIT_INFO_CONFIG. A holiday's dialog differs from the others only in
// this key and its layout.
template <int PORTRAIT_UNIT>
class FestivalScreen : public View<NoArgs, FestivalActivityBaseLayer> {
 public:
  void startView() override { this->showFestival(PORTRAIT_UNIT); }
};

class ChristmasActivityLayer final : public FestivalScreen<135> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/ChristmasActivityLayer.csb",
                                     .full_screen = true};
};
class NewYearsActivityLayer final : public FestivalScreen<128> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/NewYearsActivityLayer.csb",
                                     .full_screen = true};
};
class SpringFestivalActivityLayer final : public FestivalScreen<128> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/SpringFestivalActivityLayer.csb",
                                     .full_screen = true};
};
class LanternFestivalActivityLayer final : public FestivalScreen<2> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/LanternFestivalActivityLayer.csb",
                                     .full_screen = true};
};
class FoolDayActivityLayer final : public FestivalScreen<9> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/FestivalActivity/FoolDayActivityLayer.csb",
                                     .full_screen = true};
};

}  // namespace

// The lambdas below ask the proxy when they are called, not at registration, so they follow
// whichever festival is current. The button is tied to the state notification and the red dot to
// the remind one, so a change in reminders does not touch the button.
void registerViews(ViewRegistry& views) {
  views.add<ChristmasActivityLayer>(CHRISTMAS_ACTIVITY_LAYER);
  views.add<NewYearsActivityLayer>(NEW_YEARS_ACTIVITY_LAYER);
  views.add<SpringFestivalActivityLayer>(SPRING_FESTIVAL_ACTIVITY_LAYER);
  views.add<LanternFestivalActivityLayer>(LANTERN_FESTIVAL_ACTIVITY_LAYER);
  views.add<FoolDayActivityLayer>(FOOL_DAY_ACTIVITY_LAYER);
  declareFeature("festival", {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                                           .place = "Button_festival",
                                           .holder = "Image_festival",
                                           .order = 100,
                                           .shown = [] { return retrieveActivityFestivalProxy().isSysOpen(); },
                                           .picture =
                                               [] {
                                                 // Festival type 3 gives
                                                 // s_activity_festival3_icon.png, so each type the
                                                 // proxy can report needs a picture of that name.
                                                 return fmt::format("s_activity_festival{}_icon.png",
                                                                    retrieveActivityFestivalProxy().getFestivalType());
                                               },
                                           .open = [] { retrieveActivityFestivalProxy().reqOpenFestivalLayer(); },
                                           .changed_by = {changedBy(NOTI_ACTIVITY_FESTIVAL_STATE_CHANGE)}}},
                              .red_dots = {{.sprite = "Sprite_festival_red",
                                            .lit = [] { return retrieveActivityFestivalProxy().isHasRemind(); },
                                            .changed_by = {changedBy(NOTI_ACTIVITY_FESTIVAL_REMIND_CHANGE)}}},
                              .town_fetch = [] { retrieveActivityFestivalProxy().tryFetchData(); }});
}

}  // namespace tarvo::festival
