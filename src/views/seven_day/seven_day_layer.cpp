// The seven-day event's screen: the days of the present cycle with their marks, the chosen day's pages, and their
// login rewards, targets and bargains.
#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "config/client_localize.h"
#include "config/tables/seven_day_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/table_cell.h"
#include "engine/widgets/table_view.h"
#include "engine/widgets/text.h"
#include "models/activity/notifications.h"
#include "models/activity/routes.h"
#include "models/activity/seven_day_proxy.h"
#include "models/bag/bag_item.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "models/store/store_proxy.h"
#include "ui/animations.h"
#include "ui/items/item_lists.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::seven_day {
namespace {

// Shows the seven days of the current cycle and, for the chosen day, up to four tabs of tasks in
// one table. Choosing a day runs dayTo, then tabTo, then updateTab, which refills entries_ with
// pointers to the proxy's tasks and reloads the table; the table calls fill, which gives each
// pointer to a task cell or a shop cell. The cells' buttons only send a reward request, and the
// screen redraws itself on NOTI_SEVEN_DAY_CHANGE. day_ and tab_ are empty until the first choice,
// and updateTab does nothing while either is.
constexpr std::string_view CELL_NAME = "seven_day_cell";
constexpr int DAYS = 7;
constexpr int TABS = 4;
constexpr double TASK_HEIGHT = 165;
constexpr double SHOP_HEIGHT = 390.35;
// Up to three rewards fit in a row. From the fourth on, a task cell lets its list be dragged and a
// shop cell narrows its slots.
constexpr std::size_t ITEMS_WITHOUT_SCROLL = 3;
const Color NORMAL_LABEL{255, 255, 255};
const Color DISABLED_LABEL{192, 192, 192};

// For these three types the title carries no count, whatever value the task has.
bool hasProgress(SEVEN_DAY_TYPE type) {
  return type != SEVEN_DAY_TYPE::LEVEL_INFO && type != SEVEN_DAY_TYPE::ADANCE_LEVEL &&
         type != SEVEN_DAY_TYPE::ELITE_LEVEL_INFO;
}

// Gives an empty list for a row without a drop id, so the cells can reload their rewards without a
// check.
ItemList rewardsOf(const SevenDayRow& row) {
  return row.drop_id > 0 ? utils::getItemListByDropID(row.drop_id) : ItemList{};
}

class SevenDayCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sevenday/SevenDayCell.csb"};

  // Sets each part to shown or hidden explicitly, because the same cell can be filled again with a
  // task in another state.
  void setData(const SevenDayTask* task) {
    id_ = task->config->id;
    const SevenDayRow& row = *task->config;
    std::string title = row.des;
    if (task->value && row.type_param > 0 && hasProgress(row.type)) {
      // For HERO_LEVEL only the last digit of the parameter is the target: 305 gives 5. Other
      // types use the whole number.
      const int target = row.type == SEVEN_DAY_TYPE::HERO_LEVEL ? row.type_param % 10 : row.type_param;
      // A task that has been reached shows its target in place of its value: with a target of 10
      // and a value of 14 the title reads 10 of 10.
      const int shown = task->state != TierState::NOT_REACHED ? target : *task->value;
      title += tr("SEVEN_DAY_TARGET_PARAM", shown, target);
    }
    get<Text>("Text_title").setText(title);
    const ItemList items = rewardsOf(row);
    rewards_->reload(items);
    rewards_->getTableView().setTouchEnabled(items.size() > ITEMS_WITHOUT_SCROLL);
    auto& claim = get<Button>("Button_get");
    // The animation of an earlier fill is stopped first, so a cell that is no longer claimable
    // does not keep it.
    utils::stopBtnFinishAnim(claim);
    // A task that is not open shows only the unopened text, even if its state is CLAIMABLE or
    // CLAIMED.
    const bool claimable = task->is_open && task->state == TierState::CLAIMABLE;
    claim.setVisible(claimable);
    if (claimable) utils::playBtnFinishAnim(claim);
    get("Sprite_done").setVisible(task->is_open && task->state == TierState::CLAIMED);
    get("Text_undone").setVisible(task->is_open && task->state == TierState::NOT_REACHED);
    get("Text_unopen").setVisible(!task->is_open);
  }

 private:
  void onCreate() override {
    get<Text>("Text_unopen").setText(tr("SEVEN_DAY_UNOPEN_TEXT"));
    Node& panel = get("Panel_reward");
    // Dividing by 3.2 leaves part of a fourth reward in view: a panel 320 wide gets cells 100
    // wide.
    rewards_ = &ItemAnimationList::on(panel).configure({.cell_size = Size{panel.width() / 3.2, panel.height()}});
    // id_ is read at the tap, so the request names the task of the latest setData.
    onTap("Button_get", [this] { retrieveSevenDayProxy().reqGetReward(id_); });
  }

  ItemAnimationList* rewards_ = nullptr;
  int id_ = 0;
};

class SevenDayShopCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sevenday/SevenDayShopCell.csb"};

  void setData(const SevenDayTask* task) {
    id_ = task->config->id;
    // Kept for the balance check in the tap handler, which has no task at hand.
    price_ = task->config->diamond_new;
    get<Text>("Text_n_price").setText(std::to_string(task->config->diamond_new));
    get<Text>("Text_o_price").setText(std::to_string(task->config->diamond_old));
    get<Text>("Text_title").setText(task->config->des);
    const ItemList items = rewardsOf(*task->config);
    Node& panel = get("Panel_reward");
    // One item takes the whole width, two take half each, and more than three use 3.2 slots. The
    // lower bound of 1 keeps an empty list from dividing by zero.
    const double slots = items.size() > ITEMS_WITHOUT_SCROLL ? 3.2 : std::max<double>(1, std::ssize(items));
    rewards_->configure({.centered = true, .cell_size = Size{panel.width() / slots, panel.height()}}).reload(items);
    auto& buy = get<Button>("Button_buy");
    utils::stopBtnFinishAnim(buy);
    const bool buyable = task->is_open && task->state == TierState::CLAIMABLE;
    buy.setEnabled(buyable);
    buy.setBright(buyable);
    get("Iconbtn").setVisible(buyable);
    auto& label = get<Text>("Text_btn");
    // Being unopened outranks the state. An open bargain that is not CLAIMABLE gets the not-buy
    // text.
    label.setText(tr(!task->is_open ? "SEVEN_DAY_UNOPEN_TEXT"
                     : buyable      ? "SEVEN_DAY_BUY_TEXT"
                                    : "SEVEN_DAY_NOT_BUY_TEXT"));
    // The icon shows only on a buyable bargain, so the label makes room for it there and otherwise
    // sits in the middle of the button.
    label.setPosition(buyable ? label_at_ : Vec2{buy.width() / 2, buy.height() / 2});
    if (buyable) utils::playBtnFinishAnim(buy);
  }

 private:
  void onCreate() override {
    // The cell size is left to setData, since it depends on the number of items.
    rewards_ = &ItemAnimationList::on(get("Panel_reward"));
    // Taken once from the layout, before setData can move the label. Reading it later could pick
    // up the centred position.
    label_at_ = get("Text_btn").position() + Vec2{14, 0};
    get("Text_btn").setPosition(label_at_);
    onTap("Button_buy", [this] {
      // The balance is checked at the tap, since it may have changed since the cell was filled.
      // When it is short, the store takes over and no request goes out.
      if (retrievePlayerProxy().playerDiamond() < price_) return retrieveStoreProxy().handleDiamondShortage();
      retrieveSevenDayProxy().reqGetReward(id_);
    });
  }

  ItemAnimationList* rewards_ = nullptr;
  Vec2 label_at_;
  int id_ = 0;
  int price_ = 0;
};

class SevenDayLayer final : public DialogView<SevenDayLayerArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "sevenday/SevenDayLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_close"});
    // The day is captured by value, so each button keeps its own number after the loop ends.
    for (int day = 1; day <= DAYS; ++day) onTap(fmt::format("Button_day{}", day), [this, day] { dayTo(day); });
    for (int tab = 1; tab <= TABS; ++tab) onTap(fmt::format("Button_select{}", tab), [this, tab] { tabTo(tab); });
    table_ = &get<TableView>("Panel_tab");
    // The callbacks read entries_ and the shop tab at the moment the table asks, so both must be
    // up to date before reloadData.
    table_->setSource(*this, {.count = [this] { return static_cast<int>(entries_.size()); },
                              .fill = [this](TableViewCell& cell, int index) { fill(cell, index); },
                              .extent = [this](int) { return isShopTab() ? SHOP_HEIGHT : TASK_HEIGHT; }});
    mediator().on(NOTI_SEVEN_DAY_CHANGE, [this](int id) {
      // Id 0 redraws the whole tab, and another id redraws one task's row. The red marks are
      // refreshed in both cases, because a single task can change them.
      id == 0 ? updateTab() : updateTabCellByID(id);
      updateBtnRed();
      updateTabRed();
    });
  }

  void startView(const SevenDayLayerArgs& args) override {
    // Must run before dayTo, since it sets open_days_, the day chosen when the arguments name
    // none.
    updateDays();
    dayTo(args.day.value_or(open_days_));
    // dayTo has already settled on a tab. This call switches to the requested page, or returns at
    // once if that tab is already chosen.
    tabTo(args.page.value_or(1));
    // The cycles run on unseen: the screen shows only the days of the current one.
    get("Panel_cycle_info").setVisible(false);
    showWithLayer();
  }

  // A shop_tab_ of 0 means that the day has no shop tab. The answer decides both the row height
  // and the kind of cell.
  bool isShopTab() const { return shop_tab_ > 0 && tab_ == shop_tab_; }

  void updateDays() {
    const SevenDayProxy& event = retrieveSevenDayProxy();
    // Kept within 1 to 7, so the default day has a button to select: 0 becomes 1 and 9 becomes 7.
    open_days_ = std::clamp(event.numberOpenDayByCurCycle(), 1, DAYS);
    for (int day = 1; day <= DAYS; ++day) {
      auto& button = get<Button>(fmt::format("Button_day{}", day));
      // A day still to come looks so, and still shows when it is the one chosen.
      if (day > open_days_) button.setImages({.normal = "s_sd_3.png", .selected = "s_sd_2.png"});
      get<Text>(fmt::format("Text_day_{}", day)).setTextColor(day > open_days_ ? DISABLED_LABEL : NORMAL_LABEL);
    }
    // Needs the new open_days_, because a day beyond it shows no mark even if its data has
    // something to collect.
    updateBtnRed();
    // Only days 2 and 7 have this extra line. It is emptied when the day has no data.
    for (const int day : {2, 7}) {
      const SevenDayData* data = event.dataByCycleDay(day);
      utils::setRichString(get<Text>(fmt::format("Text_day_extra_{}", day)), data ? data->getExtraDescription() : "");
    }
    // On the server's clock, whenever the screen is drawn.
    utils::setTextCountDownTo(
        get<Text>("Text_time"), serverNow() + event.remainTime(),
        {.format = tr("SEVEN_DAY_REMAIN_TIME") + "%d" + tr("BUILDING_TIME_DAY") + " %02h:%02m:%02s"});
  }

  void updateBtnRed() {
    for (int day = 1; day <= DAYS; ++day) {
      const SevenDayData* data = retrieveSevenDayProxy().dataByCycleDay(day);
      get(fmt::format("Sprite_day_red_{}", day)).setVisible(day <= open_days_ && data && data->hasCanGet());
    }
  }

  void dayTo(int day) {
    // Choosing the same day again keeps the tab and the scroll position.
    if (day == day_) return;
    if (day_) {
      auto& previous = get<Button>(fmt::format("Button_day{}", *day_));
      previous.setTouchEnabled(true);
      previous.setSelected(false);
    }
    auto& chosen = get<Button>(fmt::format("Button_day{}", day));
    // The chosen button takes no touches until another day is chosen, when the block above turns
    // them on again.
    chosen.setTouchEnabled(false);
    chosen.setSelected(true);
    day_ = day;
    const SevenDayData* data = retrieveSevenDayProxy().dataByCycleDay(day);
    if (!data) return logWarn("Seven Day Layer Error: invalid data {}", day);
    const auto [tabs, shop] = data->listActivity();
    // Ends as the number of the last tab that has tasks, or 0 if none has.
    tab_count_ = 0;
    for (int tab = 1; tab <= TABS; ++tab) {
      // The size is tested before the lookup, since a day may have fewer than four groups. Tabs
      // count from 1 and the vector from 0.
      const bool has = tab <= std::ssize(tabs) && !tabs[static_cast<std::size_t>(tab - 1)]->empty();
      get(fmt::format("Button_select{}", tab)).setVisible(has);
      get(fmt::format("Image_select{}", tab)).setVisible(false);
      if (!has) continue;
      const auto& group = *tabs[static_cast<std::size_t>(tab - 1)];
      // The tab's name comes from the task with the highest id. The group is not empty here, so
      // the iterator can be dereferenced.
      const auto newest = std::ranges::max_element(group, {}, [](const SevenDayTask& task) { return task.config->id; });
      get<Text>(fmt::format("shrinkText_uns_{}", tab)).setText(newest->config->title_name);
      get<Text>(fmt::format("shrinkText_s_light{}", tab)).setText(newest->config->title_name);
      tab_count_ = tab;
    }
    // Keeps the current tab if the new day reaches that far: from tab 4, a day whose last tab is 3
    // leads to tab 3. The inner max gives tab 1 for a day without tabs.
    const int tab = std::min(tab_.value_or(1), std::max(tab_count_, 1));
    // Without the reset, tabTo would return early on the same number and leave the previous day's
    // tasks in the table.
    tab_.reset();
    tabTo(tab);
    updateTabRed();
  }

  void tabTo(int tab) {
    if (tab == tab_) return;
    // The tab being left gets its plain button back only if the current day reaches that tab.
    if (tab_) {
      get(fmt::format("Image_select{}", *tab_)).setVisible(false);
      get(fmt::format("Button_select{}", *tab_)).setVisible(*tab_ <= tab_count_);
    }
    get(fmt::format("Image_select{}", tab)).setVisible(true);
    get(fmt::format("Button_select{}", tab)).setVisible(false);
    for (int k = 1; k <= TABS; ++k) {
      const Node& slot = *get(fmt::format("Button_select{}", k)).parent();
      Node& red = get(fmt::format("Sprite_t_red{}", k));
      // The mark and the tab's slot have different parents, so the point goes through world
      // coordinates. In a slot of 200 by 50 it lies at 180, 40.
      red.setPosition(red.parent()->toLocal(slot.toWorld({slot.width() * 0.9, slot.height() * 0.8})));
    }
    tab_ = tab;
    updateTab();
  }

  void updateTab() {
    // dayTo and tabTo fill these, and a change can be announced while one of them is empty.
    if (!day_ || !tab_) return;
    const SevenDayData* data = retrieveSevenDayProxy().dataByCycleDay(*day_);
    entries_.clear();
    // Set anew before the reload, because the row height and the cell type follow from it. Without
    // data it stays 0 and the table is empty.
    shop_tab_ = 0;
    if (data) {
      const auto [tabs, shop] = data->listActivity();
      shop_tab_ = shop;
      if (*tab_ <= std::ssize(tabs)) {
        // Only addresses are stored: the tasks belong to the proxy's data, and entries_ is valid
        // only as long as they stay in place.
        for (const SevenDayTask& task : *tabs[static_cast<std::size_t>(*tab_ - 1)]) entries_.push_back(&task);
      }
    }
    // Sorted by ascending id. The position in entries_ is also the table's row index, which
    // updateTabCellByID and the scroll below rely on.
    std::ranges::sort(entries_, {}, [](const SevenDayTask* task) { return task->config->id; });
    // A lone bargain leaves nothing to scroll to, so dragging is turned off for it.
    table_->setTouchEnabled(!isShopTab() || entries_.size() != 1);
    table_->reloadData();
    const auto first =
        std::ranges::find_if(entries_, [](const SevenDayTask* task) { return task->state == TierState::CLAIMABLE; });
    // Comes after the reload, so that the row exists. If nothing can be claimed, the table is not
    // scrolled.
    if (first != entries_.end()) table_->scrollToCell(static_cast<int>(first - entries_.begin()), 0.3);
  }

  void updateTabRed() {
    const SevenDayData* data = day_ ? retrieveSevenDayProxy().dataByCycleDay(*day_) : nullptr;
    std::vector<const SevenDayTasks*> tabs;
    // For a day that is not open the list stays empty, which hides all four marks below.
    if (data && data->isOpen()) tabs = data->listActivity().first;
    for (int tab = 1; tab <= TABS; ++tab) {
      const bool red = tab <= std::ssize(tabs) &&
                       std::ranges::any_of(*tabs[static_cast<std::size_t>(tab - 1)],
                                           [](const SevenDayTask& task) { return task.state == TierState::CLAIMABLE; });
      get(fmt::format("Sprite_t_red{}", tab)).setVisible(red);
    }
  }

  void updateTabCellByID(int id) {
    const auto entry =
        std::ranges::find_if(entries_, [id](const SevenDayTask* task) { return task->config->id == id; });
    // The changed task may belong to another tab or day, in which case no row needs redrawing.
    if (entry == entries_.end()) return;
    table_->updateCellAtIndex(static_cast<int>(entry - entries_.begin()));
  }

  void fill(TableViewCell& cell, int index) {
    // The index is within range because the table's count is the size of entries_.
    const SevenDayTask* task = entries_[static_cast<std::size_t>(index)];
    if (isShopTab()) {
      auto& shop = cell.hold<SevenDayShopCell>();
      shop.setName(std::string(CELL_NAME));
      shop.setData(task);
    } else {
      auto& entry = cell.hold<SevenDayCell>();
      entry.setName(std::string(CELL_NAME));
      entry.setData(task);
    }
  }

  TableView* table_ = nullptr;
  // Borrowed from the proxy, never owned here. updateTab clears and rebuilds it.
  std::vector<const SevenDayTask*> entries_;
  std::optional<int> day_;
  std::optional<int> tab_;
  int tab_count_ = 4;
  int shop_tab_ = 0;
  int open_days_ = 1;
};

}  // namespace

// The gallery opens it on the day the event has reached, as the town's button does.
void registerSevenDayLayer(ViewRegistry& views) {
  views.add<SevenDayLayer>(SEVEN_DAY_LAYER, [] { return SevenDayLayerArgs{}; });
}

}  // namespace tarvo::seven_day
