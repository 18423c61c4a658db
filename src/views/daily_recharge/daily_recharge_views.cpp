// The daily recharge's pages on the activity screen: today's award, claimable once the player has recharged today, and
// the awards for the number of days with a recharge; the newer one adds today's target and what was recharged today.
#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/treasure_info_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/layout/timeline.h"
#include "engine/widgets/button.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/new_recharge_day_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/recharge_day_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/store/notifications.h"
#include "models/store/store_proxy.h"
#include "ui/activity_pages.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/day_countdown.h"
#include "ui/items/item_cell.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo::daily_recharge {
namespace {

// Has to match the number of today's cells declared in DailyRechargePage; items beyond the third
// are not shown.
constexpr int TODAY_SLOTS = 3;
// The number of tier cells, and also the number of days that fills the loading bar.
constexpr int TIER_SLOTS = 5;

// One of today's items.
class RechargeDayCell final : public View<> {
 public:
  // Nothing to do at the start: the page fills the cell through setData.
  void startView() override {}

  void setData(TierState state, const BagItemVO* item) {
    // A null item means an unused slot, which is hidden and left otherwise untouched.
    setVisible(item != nullptr);
    if (!item) return;
    get("Image_Got").setVisible(state == TierState::CLAIMED);
    get<ItemCell>("Item_Node").setData(*item, true);
  }
};

// One tier of the days with a recharge; it claims through its page's model.
class RechargeDayCumuAwardCell final : public View<> {
 public:
  using Claim = void (*)(int position);

  void startView() override {}
  // Replaces the default below; a page that does not call it leaves its cells claiming through the
  // older event's model.
  void setClaim(Claim claim) { claim_ = claim; }

  void setData(const RewardTier* tier, int position, bool flash) {
    position_ = position;
    get<Text>("text_info_day").setText(tr("CUMU_DAILY_RECHARGE_TEXT", position));
    // A day without a tier hides its cell, and the return below keeps the null pointer from being
    // read.
    setVisible(tier != nullptr);
    if (!tier) return;
    state_ = tier->state;
    get("Image_Got").setVisible(state_ == TierState::CLAIMED);
    auto& item = get<ItemCell>("Item_Node");
    // The page fills its cells again after each notification, so old effects are removed before
    // new ones start; otherwise they would pile up.
    item.removeAllEffect();
    // Only the tier's first item is shown. The check matters because front() on an empty list is
    // undefined.
    if (!tier->items.empty()) item.setData(tier->items.front(), true);
    // The two effects are independent: a claimable tier that also flashes gets both.
    if (state_ == TierState::CLAIMABLE) item.playItemEffect(ItemEffectCell::ROLL_LIGHT);
    if (flash) item.playItemEffect(ItemEffectCell::FLASH);
  }

 private:
  void onCreate() override {
    onTap("click_btn", [this] {
      // A tap in another state is ignored without a message.
      if (state_ == TierState::CLAIMABLE) claim_(position_);
    });
  }

  // Captures nothing, which is what lets the lambda be stored as the plain function pointer Claim.
  Claim claim_ = [](int position) { allowedOrExplain(retrieveRechargeDayProxy().reqCumuAward(position)); };
  int position_ = 0;
  TierState state_ = TierState::NOT_REACHED;
};

void showHero(Image& picture, int unit_id) {
  // A unit without a row gets the picture default_big, so the image is set either way.
  const UnitInfoRow* unit = configReader().read(UNIT_INFO_CONFIG, unit_id);
  utils::setSprite(picture, (unit ? unit->icon_res : std::string("default")) + "_big", ART_TYPE::HERO_ICON_BIG);
}

// What both pages show alike: today's claim and items, and the days with a recharge.
class DailyRechargePage : public ViewBase {
 protected:
  // A day not reached shows the button to the store. Otherwise the claim button takes its place,
  // pressable and bright when claimable, and disabled and dim once claimed.
  void showToday(TierState state, const ItemList& items) {
    get("btn_go").setVisible(state == TierState::NOT_REACHED);
    auto& claim = get<Button>("btn_get_today_award");
    claim.setVisible(state != TierState::NOT_REACHED);
    claim.setEnabled(state == TierState::CLAIMABLE);
    claim.setBright(state == TierState::CLAIMABLE);
    utils::setBtnFinishAnim(claim, state == TierState::CLAIMABLE);
    // Slots past the end of the list get null and hide: two items fill the first two cells and
    // leave the third hidden.
    for (int i = 0; i < TODAY_SLOTS; ++i) {
      (*today_[i])->setData(state, i < std::ssize(items) ? &items[static_cast<std::size_t>(i)] : nullptr);
    }
    // White is set as well as grey, so the title recovers when a claimed day is followed by a new
    // one.
    const Color tint = state == TierState::CLAIMED ? Color{127, 127, 127} : Color{255, 255, 255};
    get("Image_title_get").setColor(tint);
    get("Text_title_get").setColor(tint);
  }

  // Either page's model: its tiers by day, which of them flash, and the days with a recharge.
  template <typename Daily>
  void showTiers(const Daily& daily) {
    // Tiers are looked up by day, 1 to 5, while the cells are indexed from 0, hence day - 1. A day
    // missing from the table gives null and hides its cell.
    const RewardTiers& tiers = daily.getCumuAwardList();
    for (int day = 1; day <= TIER_SLOTS; ++day) {
      (*tiers_[day - 1])->setData(tiers.find(day), day, daily.isFlashTier(day));
    }
    // Three days with a recharge give 100.0 * 3 / 5 = 60 percent.
    get<LoadingBar>("loading_bar").setPercent(100.0 * daily.getCumuChargeCount() / TIER_SLOTS);
  }

  // Set once, as the page is made: the whole days and the time of the last one, down to zero. The page's own loop
  // plays beside it.
  void startCountDown(std::optional<TimeStamp> end) {
    Text& days = get<Text>("text_info_time_day");
    // Without an end the count shows zero; an end already past gives a negative number, which the
    // max below raises to zero.
    const double left = end ? static_cast<double>(*end - serverNow()) : 0;
    utils::showDayCountdown(days, days, get<Text>("text_info_time_second"), std::max(left, 0.0));
    timeline().play("action", true);
  }

  // Has to reach all five cells, as each keeps its own pointer.
  void setClaim(RechargeDayCumuAwardCell::Claim claim) {
    for (const auto* tier : tiers_) (*tier)->setClaim(claim);
  }

 private:
  // Each cell is a member bound to its own path in the layout; the arrays below only let the loops
  // reach them by index. They hold addresses inside this object, so a copied or moved page would
  // still point into the old one.
  Nested<RechargeDayCell> today1_{this, "customer_1:ItemNode_1"};
  Nested<RechargeDayCell> today2_{this, "customer_2:ItemNode_2"};
  Nested<RechargeDayCell> today3_{this, "customer_3:ItemNode_3"};
  std::array<const Nested<RechargeDayCell>*, TODAY_SLOTS> today_{&today1_, &today2_, &today3_};
  Nested<RechargeDayCumuAwardCell> tier1_{this, "customer_tier_1:ItemNode_1"};
  Nested<RechargeDayCumuAwardCell> tier2_{this, "customer_tier_2:ItemNode_2"};
  Nested<RechargeDayCumuAwardCell> tier3_{this, "customer_tier_3:ItemNode_3"};
  Nested<RechargeDayCumuAwardCell> tier4_{this, "customer_tier_4:ItemNode_4"};
  Nested<RechargeDayCumuAwardCell> tier5_{this, "customer_tier_5:ItemNode_5"};
  std::array<const Nested<RechargeDayCumuAwardCell>*, TIER_SLOTS> tiers_{&tier1_, &tier2_, &tier3_, &tier4_, &tier5_};
};

// The older page. Its cells keep their default claim, which already goes to this page's model.
class RechargeDayLayer final : public DailyRechargePage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/DailyRecharge/DailyRecharge.csb"};

  void showData() {
    const ActivityRechargeDayProxy& daily = retrieveRechargeDayProxy();
    // May be null. The description is then empty and the picture is looked up for unit 0; the
    // award and the tiers still come from the model.
    const RechargeDay* today = daily.getTodayConfig();
    utils::setRichString(get<Text>("text_info"), today ? today->describe : "");
    showHero(get<Image>("today_award_pic"), today ? today->picture_id : 0);
    showToday(daily.getTodayAwardState(), daily.getTodayAwardDropItemList());
    showTiers(daily);
  }

 private:
  void onCreate() override {
    onTap("btn_go", [] { retrieveStoreProxy().reqStoreInfo(); });
    onTap("btn_get_today_award", [] { allowedOrExplain(retrieveRechargeDayProxy().reqTodayAward()); });
    // A fetch and both kinds of claim redraw the whole page, since a claim changes the buttons,
    // the got marks and the effects.
    mediator()
        .on(NOTI_ACTIVITY_RECHARGE_DAY_FETCH_DATA, [this] { showData(); })
        .on(NOTI_ACTIVITY_RECHARGE_DAY_GOT_AWARD, [this] { showData(); })
        .on(NOTI_ACTIVITY_RECHARGE_DAY_GOT_CUMU_AWARD, [this] { showData(); });
    startCountDown(retrieveRechargeDayProxy().endTime());
    showData();
  }
};

constexpr int SLOGAN_DIAMONDS = 300;
// Where a treasure's holder stands in its base: the middle of the treasure's frame.
constexpr double TREASURE_HOLDER_Y = 45;

// The newer page shares the award and tier display with the older one but has its own model, and
// its picture can be a hero or a treasure.
class NewRechargeDayLayer final : public DailyRechargePage {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/DailyRecharge/NewDailyRecharge.csb"};

  void showData() {
    const NewDailyRechargeProxy& daily = retrieveNewDailyRechargeProxy();
    const NewRechargeDay* today = daily.getTodayConfig();
    utils::setRichString(get<Text>("text_info"), daily.getTodayDescript());
    // Without a row for today the picture and the target stay as they are, while the rest is still
    // filled from the model.
    if (today) showDay(*today);
    get<Text>("Text_recharge").setText(std::to_string(daily.getTodayCumuRecharge()));
    get("Image_recharge").setVisible(true);
    showToday(daily.getTodayAwardState(), daily.getTodayAwardDropItemList());
    showTiers(daily);
  }

 private:
  void onCreate() override {
    onTap("btn_go", [] { retrieveStoreProxy().reqStoreInfo(); });
    onTap("btn_get_today_award", [] { retrieveNewDailyRechargeProxy().reqTodayAward(); });
    // A submitted recharge does not redraw the page itself; it asks the model to fetch, and the
    // redraw is left to the first handler.
    mediator().on(NOTI_ACTIVITY_RECHARGE_DAY_NEW_CHANGE, [this] { showData(); }).on(NOTI_RECHARGE_SUBMIT_SUCCESS, [] {
      retrieveNewDailyRechargeProxy().reqFetchData(false);
    });
    startCountDown(retrieveNewDailyRechargeProxy().endTime());
    // Without this the cells would claim from the older event's model, their default.
    setClaim([](int day) { retrieveNewDailyRechargeProxy().reqCumuAward(day); });
    showData();
  }

  // picture_type decides how picture_id is read: as a unit for 1 and 2, as a treasure for
  // RECHARGE_PICTURE_TREASURE. Another type leaves the picture alone.
  void showDay(const NewRechargeDay& today) {
    if (today.picture_type == 1 || today.picture_type == 2) showHero(get<Image>("today_award_pic"), today.picture_id);
    if (today.picture_type == RECHARGE_PICTURE_TREASURE) showTreasure(today.picture_id);
    // Matches the target exactly: 300 changes the slogan, while 299 or 500 leaves the picture it
    // has.
    if (today.diamond == SLOGAN_DIAMONDS) get<Image>("dress_up_slogn").setImage("s_activity_daily_recharge_t3.png");
    get<Text>("text_info_today_number").setText(std::to_string(today.diamond));
  }

  // The hero's background effect is hidden before the look-up, so it goes even if the treasure has
  // no row; the picture and the frame then stay unchanged.
  void showTreasure(int treasure_id) {
    get("bg_effect").setVisible(false);
    const TreasureInfoRow* treasure = configReader().read(TREASURE_INFO_CONFIG, treasure_id);
    if (!treasure) return;
    utils::setSprite(get<Image>("today_award_pic"), treasure->res_name, ART_TYPE::TREASURE_ICONS);
    get("Node_award_pic").setPositionY(TREASURE_HOLDER_Y);
    // Comes after the holder has been moved to the height of the frame's middle, where the effects
    // are to play.
    treasure::playTreasureEffects(*this, "Node_award_pic", treasure->treasure_id);
    auto& frame = get<Image>("bg");
    // The frame follows the quality: 3 gives s_daily_recharge_ts_bg3.png. It is made visible here
    // because the path for heroes does not touch it.
    frame.setImage(fmt::format("s_daily_recharge_ts_bg{}.png", treasure->quality));
    frame.setVisible(true);
  }
};

}  // namespace

// Two pages under two activity ids, each with its own fetch and view. The registry is not used,
// since make builds the page inside the activity screen's holder.
void registerViews(ViewRegistry&) {
  addActivityPage(ACTIVITY_ID_RECHARGE_DAY_NEW,
                  {.fetch = [] { retrieveNewDailyRechargeProxy().reqFetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<NewRechargeDayLayer>(); }});
  addActivityPage(ACTIVITY_ID_RECHARGE_DAY,
                  {.fetch = [] { retrieveRechargeDayProxy().fetchData(); },
                   .make = [](Node& holder) -> ViewBase& { return holder.add<RechargeDayLayer>(); }});
  declareFeature("daily_recharge", {.activity_fetch = [] { retrieveRechargeDayProxy().tryFetchData(); }});
}

}  // namespace tarvo::daily_recharge
