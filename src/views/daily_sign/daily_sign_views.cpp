// The month's sign-in screen: a grid of the month's rewards in sign order, the hero of the month, and the window of
// milestones for the count of signs.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/activity_sign_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "frame/prompts.h"
#include "frame/sound_manager.h"
#include "models/activity/daily_sign_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/routes.h"
#include "ui/art_files.h"
#include "ui/items/item_cell.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/page_state_machine.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::daily_sign {
namespace {

constexpr int COLUMNS = 5;
constexpr double SCROLL_SECONDS = 0.3;
// Serves as both the cap and the denominator of the count in DailyMultiSignWnd::showData, whatever
// the length of the month: 30 signs read as 28/28.
constexpr int MONTH_SHOWN = 28;
constexpr int GOLD_QUALITY = 4;
constexpr int PURPLE_QUALITY = 3;

// Old effects go first because a cell is filled again on later reloads, and the glow of a
// claimable reward would otherwise outlast the claim. An item without config skips setData, so
// only the effect is touched for it.
void showItem(ItemCell& cell, const BagItemVO& item, bool lit, int effect) {
  cell.removeAllEffect();
  if (item.config) cell.setData(item, true);
  if (lit) cell.playItemEffect(effect);
}

// One day of the grid. The list fills it through setData and passes taps on to onClick, which acts
// on the day and state that the latest setData left.
class DailySignDayCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "daily_sign/daily_sign_cell.csb"};

  void setData(const DailySignCell& cell) {
    day_ = cell.day;
    // The state machine is the only keeper of the state: onClick reads it back from there, and
    // Image_Got follows it through the rule set in onCreate.
    states_.runState(cell.state);
    get("Panel_vip").setVisible(cell.vip_double > 0);
    get<Text>("Text_VIP_Level").setText(fmt::format("V{}", cell.vip_double));
    showItem(get<ItemCell>("Item_Node"), cell.item, cell.isCanGetAward(), ItemEffectCell::ROLL_LIGHT);
    // The three backdrops exclude one another: quality 4 shows gold, 3 shows purple and any other
    // value shows gray, so exactly one is visible after each fill.
    const int quality = cell.item.qualityItem();
    get("Image_back_gold").setVisible(quality == GOLD_QUALITY);
    get("Image_back_purple").setVisible(quality == PURPLE_QUALITY);
    get("Image_back_gray").setVisible(quality != GOLD_QUALITY && quality != PURPLE_QUALITY);
  }

  void onClick() {
    DailySignProxy& sign = retrieveDailySignProxy();
    // Before the first setData there is no current state, and LATER stands in for it. LATER and
    // VIP_MISSED both end in the default branch, where a tap sends nothing and says nothing.
    switch (states_.currentState().value_or(SignState::LATER)) {
      case SignState::NOW:
        sign.reqTodayAward();
        break;
      case SignState::VIP_MISSED_NOW:
        // The missed VIP part belongs to a particular day, so the request carries day_, while the
        // request for today's reward needs no day. A refusal is put to the player by
        // allowedOrExplain.
        allowedOrExplain(sign.reqDailyVIPMissAward(day_));
        break;
      case SignState::GOT:
        floatMsg(tr("DAILY_SIGN_ALREADY_GET"));
        break;
      default:
        break;
    }
  }

 private:
  void onCreate() override {
    // The mark covers VIP_MISSED as well as GOT, but not VIP_MISSED_NOW, where something can still
    // be claimed by a tap.
    states_.visibleIn(get("Image_Got"), {SignState::GOT, SignState::VIP_MISSED});
    // A tap on a day claims its reward through onClick, so the item's own tips are switched off.
    get<ItemCell>("Item_Node").setTipsEnabled(false);
  }

  PageStateMachine<SignState> states_{SignState::LATER, SignState::NOW, SignState::GOT, SignState::VIP_MISSED,
                                      SignState::VIP_MISSED_NOW};
  int day_ = 0;
};

// One milestone, on its node of the window's layout.
class DailyMultiSignProcessCell final : public View<> {
 public:
  // Stays empty because the cell has nothing to show until the window calls setData.
  void startView() override {}

  // The argument previous is the sign count of the milestone before this one, 0 for the first, so
  // the bar measures only the stretch between the two and not the whole month.
  void setData(const DailySignMilestone& milestone, int previous) {
    count_ = milestone.multi_day_count;
    state_ = milestone.state;
    get("Image_Got").setVisible(state_ == SignState::GOT);
    get("Image_End").setVisible(state_ != SignState::LATER);
    showItem(get<ItemCell>("Item_Node"), milestone.item, state_ == SignState::NOW, ItemEffectCell::SUN_LIGHT);
    const int signs = retrieveDailySignProxy().signsTaken();
    double progress = 1;
    if (state_ == SignState::LATER) {
      // With previous 5, count 10 and 7 signs taken the bar stands at (7 - 5) / (10 - 5) = 0.4.
      // The two tests in front keep the result between 0 and 1, and they also keep the divisor
      // from being zero: if both counts were equal, one of the tests would already have answered.
      progress = signs <= previous ? 0 : signs >= count_ ? 1 : double(signs - previous) / (count_ - previous);
    }
    get("Image_Process").setScaleX(progress);
    get<Text>("Text_Day_Count").setText(std::to_string(count_));
  }

 private:
  void onCreate() override {
    get<Text>("text_day_info").setText(tr("DAILY_SING_DAY"));
    // The handler is set once and reads state_ and count_ at the moment of the tap, so it follows
    // later fills without being bound again. In LATER neither condition holds and the tap does
    // nothing.
    onTap("Button_Got", [this] {
      if (state_ == SignState::NOW) allowedOrExplain(retrieveDailySignProxy().reqDailyMultiAward(count_));
      if (state_ == SignState::GOT) floatMsg(tr("DAILY_SIGN_ALREADY_GET"));
    });
  }

  int count_ = 0;
  SignState state_ = SignState::LATER;
};

class DailyMultiSignWnd final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "daily_sign/daily_multi_sign_window.csb"};

  void showData() {
    const DailySignProxy& sign = retrieveDailySignProxy();
    get<Text>("text_now_mouth").setText(std::to_string(sign.month()));
    get<Text>("text_now_mouth_count")
        .setText(fmt::format("{}/{}", std::clamp(sign.signsTaken(), 0, MONTH_SHOWN), MONTH_SHOWN));
    const auto& milestones = sign.getDailyMultiSignAwardList();
    int previous = 0;
    // The layout has five nodes. Those past the end of the list are hidden, and milestones past
    // the fifth are not drawn.
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      (*cells_[k])->setVisible(k < milestones.size());
      if (k >= milestones.size()) continue;
      (*cells_[k])->setData(milestones[k], previous);
      // Handed to the next cell as the start of its bar, so the loop depends on the list being in
      // rising order of multi_day_count.
      previous = milestones[k].multi_day_count;
    }
  }

 private:
  void onCreate() override {
    get<Text>("text_now_mouth_info").setText(tr("DAILY_SIGN_MONTH_TEXT"));
    mediator()
        .on(NOTI_ACTIVITY_DAILYSIGN_TODAY_GOT_AWARD, [this] { showData(); })
        .on(NOTI_ACTIVITY_DAILYSIGN_GOT_MULTI_AWARD, [this] { showData(); })
        .on(NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA, [this] { showData(); });
    // Draws what the proxy already holds; the handlers above draw it again after a fetch or a
    // claim.
    showData();
  }

  Nested<DailyMultiSignProcessCell> cell1_{this, "node_item_1"};
  Nested<DailyMultiSignProcessCell> cell2_{this, "node_item_2"};
  Nested<DailyMultiSignProcessCell> cell3_{this, "node_item_3"};
  Nested<DailyMultiSignProcessCell> cell4_{this, "node_item_4"};
  Nested<DailyMultiSignProcessCell> cell5_{this, "node_item_5"};
  // Points at the five members above, in the order of the milestones, so that showData can loop
  // over them. The pointers are into this very object, so a copied or moved window would still
  // point at the old one's cells.
  std::array<const Nested<DailyMultiSignProcessCell>*, 5> cells_{&cell1_, &cell2_, &cell3_, &cell4_, &cell5_};
};

class DailySignLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "daily_sign/daily_sign_layer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"Panel_47", "btn_close"});
    // The list is attached to the layout's panel and only pointed to from here. It has to be set
    // in onCreate, since startView and the notification handlers use grid_ without a check.
    grid_ = &ComScrollListView<DailySignDayCell, DailySignCell>::on(get("panel_table"));
    grid_->setCellName("daily_sign_cell");
    grid_->onTouch(*this, [](DailySignDayCell& cell, const DailySignCell&, int) {
      soundManager().playEffect("icon_click.mp3");
      cell.onClick();
    });
    mediator()
        .on(NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA, [this] { showAwardList(); })
        .on(NOTI_ACTIVITY_DAILYSIGN_TODAY_GOT_AWARD, [this] { showAwardList(); })
        .on(NOTI_ACTIVITY_DAILYSIGN_GOT_VIP_MISS_AWARD, [this] { showAwardList(); })
        .on(NOTI_ACTIVITY_DAILYSIGN_VIP_REFRESH, [this] { showAwardList(); });
  }

  // The grid is loaded first because the scroll reads the table's offsets, which depend on how
  // many rows there are.
  void startView() override {
    const DailySignProxy& sign = retrieveDailySignProxy();
    grid_->reload(sign.getDailySignAwardList());
    showWithLayer();
    scrollToFirstClaimable(sign.getFirstCanGetAwardIndex());
    showHero(sign.getDailySignAwardList());
  }

  // In rows from the top, a fraction within its row: the first three rows stay at the top, the fourth and fifth bring
  // the end of the grid closer by their part of a row, and past them the last rows show, offsets counting from the
  // end of the grid (day 11 two rows short of it, day 16 one row).
  void scrollToFirstClaimable(int day) {
    // Days count from 1. Day 13 gives 12 / 5 + 1 = 3.4; the division is done in double, as whole
    // numbers would lose the part of a row that the scroll uses.
    const double row = static_cast<double>(day - 1) / COLUMNS + 1;
    if (row < 3) return;
    TableView& table = grid_->getTableView();
    const double pitch = table.rules().cell_size.height + table.rules().gap.y;
    // Offsets are zero at the end of the grid and negative above it. For row 3.4 and a pitch of
    // 100 this is -(5 - 3.4) * 100 = -160.
    const double from_end = row <= 4 ? -(5 - row) * pitch : 0;
    // The larger of the two is taken so that a grid with few rows is not pulled past its top.
    table.setContentOffset({0, std::max(from_end, table.minContentOffset().y)}, SCROLL_SECONDS);
  }

  // Used for all changes after opening. Unlike startView it asks for no scroll to the claimable
  // day, so the player's place in the grid is not given up for it.
  void showAwardList() { grid_->reloadAndHold(retrieveDailySignProxy().getDailySignAwardList()); }

  // The hero and its text come from the first day's row alone. An empty list or a first day
  // without config leaves the layout as it is, and an unknown unit leaves just the picture
  // unchanged.
  void showHero(const std::vector<DailySignCell>& cells) {
    if (cells.empty() || !cells[0].config) return;
    const ActivitySignInfoRow& first = *cells[0].config;
    if (const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, first.unit_id)) {
      utils::setSprite(get<Image>("Sprite_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    }
    get("Image_des_bg").setVisible(!first.picture_describe.empty());
    get<Text>("Text_hero_des").setText(first.picture_describe);
  }

  ComScrollListView<DailySignDayCell, DailySignCell>* grid_ = nullptr;
};

}  // namespace

void registerViews(ViewRegistry& views) {
  // The town's button opens the screen once the month has come; the gallery's fills itself from a quiet fetch.
  views.add<DailySignLayer>(DAILY_SIGN_LAYER, [] {
    // The layer opens with whatever the proxy has at that moment; if a fetch brings new data, the
    // NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA handler redraws the grid.
    retrieveDailySignProxy().tryFetchData();
    return DailySignLayer::Args{};
  });
  views.addElement<DailyMultiSignWnd>("DailyMultiSignWnd");
  // The red dot keeps no flag of its own: lit asks the proxy, and changed_by names the
  // notifications that can alter the answer. A new way to gain or lose a claim needs its
  // notification in that list, or the dot goes stale.
  declareFeature("daily_sign", {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                                             .place = "Button_daily_sign",
                                             .holder = "Image_daily_sign",
                                             .order = 50,
                                             .guarded = true,
                                             .open = [] { retrieveDailySignProxy().reqDailySignAwardList(); }}},
                                .red_dots = {{.sprite = "Sprite_daily_sign_red",
                                              .lit = [] { return retrieveDailySignProxy().isAnyAwardCanGet(); },
                                              .changed_by = {changedBy(NOTI_ACTIVITY_DAILYSIGN_FETCH_DATA),
                                                             changedBy(NOTI_ACTIVITY_DAILYSIGN_TODAY_STATE_CHANGE),
                                                             changedBy(NOTI_ACTIVITY_DAILYSIGN_GOT_VIP_MISS_AWARD),
                                                             changedBy(NOTI_ACTIVITY_DAILYSIGN_GOT_MULTI_AWARD),
                                                             changedBy(NOTI_ACTIVITY_DAILYSIGN_VIP_REFRESH)}}},
                                .town_fetch = [] { retrieveDailySignProxy().tryFetchData(); },
                                .player_changed =
                                    [](const PlayerStateChange& change) {
                                      if (change.vip) retrieveDailySignProxy().refreshVIPState();
                                    }});
}

}  // namespace tarvo::daily_sign
