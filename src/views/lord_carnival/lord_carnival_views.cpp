// The lord carnival's screen: its lord, the medals held, the time left in the round and in the day, and five pages
// behind their tabs: the medal exchange, the login gifts, and the server, today and cycle tasks.
#include <cmath>

#include <fmt/format.h>

#include "base/numbers.h"
#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/bag/bag_item.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/hero_trial.h"
#include "models/lord_carnival/lc_proxy.h"
#include "models/lord_carnival/notifications.h"
#include "models/lord_carnival/routes.h"
#include "models/screens/layer_routes.h"
#include "ui/art_files.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/lord_carnival/lc_cells.h"

namespace tarvo::lord_carnival {
namespace {

constexpr std::string_view RULES = "010.txt";
constexpr int PAGES = 5;

using ExchangeList = ComScrollListView<LCExchangeCell, const LCExchangeVO*>;
using LoginList = ComScrollListView<LCLoginCell, const LCTaskVO*>;
using TaskList = ComScrollListView<LCTaskCell, const LCTaskVO*>;

// A tab tap or the opening arguments go through tabTo, which shows one table and loads it when
// needed. Notifications go through updatePage, which can refresh a table that is not on show.
// onCreate must run first, since the other methods use the list pointers it sets.
class LordCarnivalLayer final : public View<LordCarnivalArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/LordCarnival/LordCarnivalLayer.csb", .full_screen = true};

 private:
  void onCreate() override {
    onTap("Button_Back", [this] { close(); });
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
    // The unit is looked up at the tap, not when the screen opens; an id of 0 or less starts
    // nothing.
    onTap("Button_play", [] {
      if (const int unit = retrieveLCProxy().getActivityDisplayUnitID(); unit > 0) {
        utils::tryPlayHeroGameByUnitID(unit);
      }
    });
    for (int page = 1; page <= PAGES; ++page) {
      onTap(fmt::format("Button_select{}", page), [this, page] { tabTo(page); });
    }
    exchanges_ = &ExchangeList::on(get("Table_exchange"));
    exchanges_->setCellName("lc_exchange_cell");
    logins_ = &LoginList::on(get("Table_login"));
    logins_->setCellName("lc_login_cell");
    server_tasks_ = &TaskList::on(get("Table_server"));
    server_tasks_->setCellName("lc_task_cell");
    today_tasks_ = &LoginList::on(get("Table_today"));
    today_tasks_->setCellName("lc_today_cell");
    cycle_tasks_ = &LoginList::on(get("Table_cycle"));
    cycle_tasks_->setCellName("lc_cycle_cell");
    // A page of 0 or less stands for the page on show in the first handler, and for all five red
    // marks in the second. Until a tab has been shown page_ is 0, and updatePage(0) then loads
    // nothing.
    mediator()
        .on(NOTI_ACTIVITY_LC_CHANGE,
            [this](int page) {
              updateMedal();
              updatePage(page > 0 ? page : page_);
            })
        .on(NOTI_ACTIVITY_LC_RED_CHANGE, [this](int page) { page > 0 ? updateRed(page) : updateRed(); });
  }

  void startView(const LordCarnivalArgs& args) override {
    // page_ is still 0 on the first call, so the asked page counts as a change and its table is
    // loaded. Without a page in the arguments the medal exchange opens.
    tabTo(args.page.value_or(LC_PAGE::MEDAL_EXCHANGE));
    updateMedal();
    const int unit = retrieveLCProxy().getActivityDisplayUnitID();
    // No row for the unit hides the play button and leaves the hero sprite as the layout has it.
    const UnitInfoRow* row = configReader().read(UNIT_INFO_CONFIG, unit);
    get("Button_play").setVisible(row != nullptr);
    if (row) utils::setSprite(get<Image>("Sprite_display_hero"), row->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    showWithLayer();
    retrieveActivityProxy().removeActivityNewRemindeByID(ACTIVITY_ID_LOAD_CARNIVAL);
  }

  // The day's reset counts to midnight in the device's zone, on the server's clock.
  void onEnter() override {
    View::onEnter();
    day_left_ = utils::secondsToMidnight(serverNow(), utils::diffTimeZone());
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_LOAD_CARNIVAL);
    round_left_ = info ? info->timeRemain() : 0;
    showTimes();
    updateRed();
    // With the round over, or with no activity info, both figures are written once and no update
    // is scheduled.
    if (round_left_ <= 0) return;
    scheduleUpdate([this](double dt) {
      round_left_ -= dt;
      day_left_ -= dt;
      // Past midnight the count starts over: -0.02 becomes a full day less 0.02, shown as
      // 23:59:59. One addition is enough while a frame lasts less than a day.
      if (day_left_ < 0) day_left_ += SECONDS_PER_DAY;
      showTimes();
    });
  }

  void showTimes() {
    // Clamping keeps the text from going below zero when the last frame overshoots, say 0.01 left
    // and a frame of 0.03. The update stops here too, which ends the day's count along with the
    // round's.
    if (round_left_ <= 0) {
      round_left_ = 0;
      unscheduleUpdate();
    }
    // The fraction is dropped, so 59.9 seconds show as 59 and the last second shows as 0.
    const TimeUnits round = utils::sec2Time(std::floor(round_left_));
    get<Text>("Text_remian_time")
        .setText(tr("ACTIVITY_CE_REMIAN_TIME_TEXT", round.days, round.hours, round.minutes, round.seconds));
    const TimeUnits day = utils::sec2Time(std::floor(day_left_));
    get<Text>("Text_remian_time1").setText(tr("ACTIVITY_RESET_TIME_TEXT", day.hours, day.minutes, day.seconds));
  }

  void updateMedal() {
    get<Text>("Text_MedalCount").setText(std::to_string(utils::getItemCountFromBag(ITEM_ID_MEDAL)));
  }

  void updateRed(int page) {
    get(fmt::format("Sprite_t_red{}", page)).setVisible(retrieveLCProxy().checkPageRed(page));
  }
  void updateRed() {
    for (int page = 1; page <= PAGES; ++page) updateRed(page);
  }

  // Returns the common base so that tabTo can show and hide tables whose cell types differ. A
  // number without a case of its own gets the cycle tasks, so the range is checked in tabTo
  // beforehand.
  ScrollListBase& listOf(int page) const {
    switch (page) {
      case LC_PAGE::MEDAL_EXCHANGE:
        return *exchanges_;
      case LC_PAGE::LOGIN_GIFT:
        return *logins_;
      case LC_PAGE::SERVER_TASK:
        return *server_tasks_;
      case LC_PAGE::TODAY_TASK:
        return *today_tasks_;
      default:
        return *cycle_tasks_;
    }
  }

  void tabTo(int page) {
    // The tab on show is left alone, so asking for it again neither reloads nor moves its list. A
    // page outside 1 to 5, such as 6, changes nothing.
    if (page == page_ || page < 1 || page > PAGES) return;
    for (int tab = 1; tab <= PAGES; ++tab) {
      get(fmt::format("Image_select{}", tab)).setVisible(tab == page);
      get(fmt::format("Button_select{}", tab)).setVisible(tab != page);
      listOf(tab).getTableView().setVisible(tab == page);
    }
    get("Sprite_ResetInfo").setVisible(page == LC_PAGE::TODAY_TASK);
    page_ = page;
    // The exchange is sorted again on every visit; the other pages keep their order once filled.
    if (page == LC_PAGE::MEDAL_EXCHANGE) return exchanges_->reload(retrieveLCProxy().listExchangeData());
    // A page loaded by a notification while hidden counts as filled, so the first visit to it does
    // not load it again.
    if (!filled_[static_cast<std::size_t>(page)]) reloadPage(page);
  }

  void reloadPage(int page) {
    filled_[static_cast<std::size_t>(page)] = true;
    const LCProxy& lc = retrieveLCProxy();
    switch (page) {
      case LC_PAGE::LOGIN_GIFT:
        return logins_->reload(lc.listLoginData());
      case LC_PAGE::SERVER_TASK:
        return server_tasks_->reload(lc.listServerTaskData());
      case LC_PAGE::TODAY_TASK:
        return today_tasks_->reload(lc.listTodayTaskData());
      case LC_PAGE::CYCLE_TASK:
        return cycle_tasks_->reload(lc.listCycleTaskData());
      default:
        return;
    }
  }

  // The exchange redraws its cells in place, keeping its scroll; the others load again.
  void updatePage(int page) {
    if (page != LC_PAGE::MEDAL_EXCHANGE) return reloadPage(page);
    // The new list is matched to the cells by index. A cell whose index reaches past its end is
    // passed over, so the lookup stays in range.
    const std::vector<const LCExchangeVO*> entries = retrieveLCProxy().listExchangeData();
    exchanges_->forEachCell([&entries](LCExchangeCell& cell, int index) {
      if (index < std::ssize(entries)) cell.setData(entries[static_cast<std::size_t>(index)]);
    });
  }

  ExchangeList* exchanges_ = nullptr;
  LoginList* logins_ = nullptr;
  TaskList* server_tasks_ = nullptr;
  LoginList* today_tasks_ = nullptr;
  LoginList* cycle_tasks_ = nullptr;
  // Indexed by page number, hence one slot more than there are pages; slot 0 takes the mark when
  // no tab has been shown yet.
  std::array<bool, PAGES + 1> filled_{};
  int page_ = 0;
  double round_left_ = 0;
  double day_left_ = 0;
};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<LordCarnivalLayer>(LORD_CARNIVAL_LAYER);
  // The info is looked up at each call and can be null, so the predicates test it before reading a
  // field. They hold a copy of this lambda, as they are called after registerViews has returned.
  const auto info = [] { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_LOAD_CARNIVAL); };
  declareFeature(
      "lord_carnival",
      {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                    .place = "Button_lc",
                    .holder = "Image_lc",
                    .order = 40,
                    .shown = [info] { return info() && info()->open; },
                    .open = [] { retrieveLCProxy().openLCLayer(); },
                    .changed_by = {changedBy(NOTI_ACTIVITY_OPENTIME_UPDATE)}}},
       .red_dots = {{.sprite = "Sprite_lord_carnival_red",
                     .lit = [] { return retrieveLCProxy().checkRed(); },
                     .fresh = [info] { return info() && info()->is_new; },
                     .changed_by = {changedBy(NOTI_ACTIVITY_LC_RED_CHANGE), changedBy(NOTI_ACTIVITY_CHANGE)}}},
       .activity_fetch = [] { retrieveLCProxy().tryFetchData(); }});
}

}  // namespace tarvo::lord_carnival
