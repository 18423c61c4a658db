// The cumulative recharge's page on the activity screen: the diamonds bought in this event, its time left, and a row
// for each tier, claimed from its row or reached through the store.
#include <fmt/format.h>

#include "base/format.h"
#include "base/log.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/unit_info_config.h"
#include "engine/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/cumu_charge_proxy.h"
#include "models/activity/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/fight/hero_trial.h"
#include "models/store/store_proxy.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/day_countdown.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/page_state_machine.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::cumu_charge {
namespace {

constexpr int ITEMS_WITHOUT_SCROLL = 5;
constexpr double ITEM_SLOTS_IN_VIEW = 6.1;
const StateColor SHORT{.text = {255, 0, 0}, .outline = Color{98, 9, 9}};
const StateColor REACHED{.text = {0, 255, 0}, .outline = Color{2, 88, 0}};

// A tier's row. onCreate reads the text formats and sets up what each state shows; setData then
// fills the row and runs the tier's state through that set-up.
class CumuChargeCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CumuChargeCell.csb"};

  void setData(const RewardTier& tier) {
    id_ = tier.id;
    items_->configure({.cells_in_view = ITEM_SLOTS_IN_VIEW}).reload(tier.items);
    // Five items leave the strip fixed and a sixth makes it scroll. It is set on each fill, since
    // the row may have held a longer or shorter tier before.
    items_->getTableView().setTouchEnabled(std::ssize(tier.items) > ITEMS_WITHOUT_SCROLL);
    get<Text>("text_day_info").setText(formatText(target_format_, tier.target));
    const int bought = retrieveCumuChargeProxy().getDiamondCount();
    // Capped at the target: with 750 bought, a tier of 500 shows 500 of 500, not 750.
    get<Text>("text_process_info").setText(formatText(progress_format_, std::min(bought, tier.target), tier.target));
    states_.runState(tier.state);
    // Called for the other states too, with false, so a row whose tier has just been claimed does
    // not keep the animation.
    utils::setBtnFinishAnim(get("btn_get"), tier.state == TierState::CLAIMABLE);
  }

 private:
  void onCreate() override {
    // The layout's texts are the formats of the target and the progress.
    target_format_ = get<Text>("text_day_info").text();
    // Both formats are read before the first setData, which writes the finished text over them in
    // the same widgets.
    progress_format_ = get<Text>("text_process_info").text();
    items_ = &ItemAnimationList::on(get("Panel_Items"));
    // Lists for each node the states in which it is visible; runState applies this. The store
    // button belongs to a tier not reached, the claim button to a claimable one, and the two got
    // pictures to a claimed one. The progress turns from red to green as soon as the target is
    // reached.
    states_
        .textColors(get<Text>("text_process_info"),
                    {{TierState::NOT_REACHED, SHORT}, {TierState::CLAIMABLE, REACHED}, {TierState::CLAIMED, REACHED}})
        .visibleIn(get("btn_go"), {TierState::NOT_REACHED})
        .visibleIn(get("btn_get"), {TierState::CLAIMABLE})
        .visibleIn(get("Image_canget_bg"), {TierState::CLAIMABLE})
        .visibleIn(get("image_got"), {TierState::CLAIMED})
        .visibleIn(get("image_got_frontbg"), {TierState::CLAIMED});
    // id_ is read at the tap, so the claim is for the tier the row holds at that moment.
    onTap("btn_get", [this] { allowedOrExplain(retrieveCumuChargeProxy().reqAward(id_)); });
    onTap("btn_go", [] { retrieveStoreProxy().reqStoreInfo(); });
  }

  PageStateMachine<TierState> states_{TierState::NOT_REACHED, TierState::CLAIMABLE, TierState::CLAIMED};
  ItemAnimationList* items_ = nullptr;
  std::string target_format_;
  std::string progress_format_;
  int id_ = 0;
};

// The page itself. It is filled on creation and again, header and rows, after each of the three
// notifications.
class CumuChargeLayer final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CumuCharge.csb"};

  // Refreshes with reloadAndHold, whereas the first fill in onCreate uses a plain reload.
  void showData() {
    startView();
    list_->reloadAndHold(tierCopies());
  }

 private:
  void onCreate() override {
    list_ = &ComScrollListView<CumuChargeCell, RewardTier>::on(get("Panel"));
    list_->setCellName("cumu_charge_cell");
    onTap("Button_try", [this] {
      if (unit_) utils::tryPlayHeroGameByUnitID(*unit_);
    });
    mediator()
        .on(NOTI_ACTIVITY_STATE_CHANGE, [this] { showData(); })
        .on(NOTI_ACTIVITY_CUMU_CHARGE_FETCH_DATA, [this] { showData(); })
        .on(NOTI_ACTIVITY_CUMU_CHARGE_GOT_AWARD, [this] { showData(); });
    // The page's make does no more than add this view to its holder, so the first fill has to
    // happen here.
    startView();
    list_->reload(tierCopies());
  }

  // The rows keep copies of the tiers: a quiet fetch replaces the model's before its drops are in and the page reloads.
  static std::vector<RewardTier> tierCopies() {
    std::vector<RewardTier> tiers;
    for (const RewardTier* tier : retrieveCumuChargeProxy().getOrderAwardList()) tiers.push_back(*tier);
    return tiers;
  }

  void startView() {
    const ActivityCumuChargeProxy& cumu = retrieveCumuChargeProxy();
    // The whole days and the time of the last one; a second showing replaces the count.
    Text& days = get<Text>("text_info_time_day");
    // An event without an end gives 0. One that ended 100 seconds ago gives -100, which the max
    // below raises to 0.
    const double left = cumu.endTime() ? static_cast<double>(*cumu.endTime() - serverNow()) : 0;
    utils::showDayCountdown(days, days, get<Text>("text_info_time_second"), std::max(left, 0.0));
    get<Text>("text_info_daimond_number").setText(std::to_string(cumu.getDiamondCount()));
    // Cleared before the checks, so a unit from an earlier showing cannot keep the trial button
    // visible.
    unit_.reset();
    const int unit = cumu.getDisplayUnitID();
    const std::string title = fmt::format("s_activity_cumu_charge_tbg_{}.png", unit);
    // Both the unit's row and its title picture are needed. If either is missing, the title keeps
    // its present picture and the trial button is hidden.
    if (configReader().read(UNIT_INFO_CONFIG, unit) && pictures().has(title)) {
      get<Image>("Image_title_bg").setImage(title);
      unit_ = unit;
    }
    get("Button_try").setVisible(unit_.has_value());
  }

  ComScrollListView<CumuChargeCell, RewardTier>* list_ = nullptr;
  std::optional<int> unit_;
};

// The unit of the present cycle, where there is a picture of it, else a chest.
std::string townIcon() {
  // With unit 12 the name ends in _u12.png if that picture exists; a unit of zero or less goes
  // straight to the chest without a look-up.
  const int unit = retrieveCumuChargeProxy().getDisplayUnitID();
  const std::string shown = fmt::format("s_activity_menu_id{}_u{}.png", ACTIVITY_ID_CUMU_CHARGE, unit);
  return unit > 0 && pictures().has(shown) ? shown
                                           : fmt::format("s_activity_menu_id{}_chest.png", ACTIVITY_ID_CUMU_CHARGE);
}

}  // namespace

// The registry is not used: the page is built inside the activity screen's holder by make instead
// of being opened by a route.
void registerViews(ViewRegistry&) {
  addActivityPage(ACTIVITY_ID_CUMU_CHARGE,
                  {.fetch = [] { retrieveCumuChargeProxy().fetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<CumuChargeLayer>(); },
                   .town_icon = townIcon});
  declareFeature("cumu_charge", {.activity_fetch = [] { retrieveCumuChargeProxy().tryFetchData(); }});
}

}  // namespace tarvo::cumu_charge
