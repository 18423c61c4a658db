// The cumulative spending's own screen, from the town's activity menu.
#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "config/art_constants.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/table_lookups.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/cumu_consume_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/routes.h"
#include "models/fight/hero_trial.h"
#include "models/screens/layer_routes.h"
#include "ui/animations.h"
#include "ui/art_files.h"
#include "ui/day_countdown.h"
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::cumu_consume {
namespace {

// Handed to the rule screen as the path of the text to show.
constexpr std::string_view RULES = "011.txt";

// A tier's row. Of the tier it is given, it keeps only the index, which the claim needs; the rest
// goes straight into the widgets.
class CumuConsumeCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CumuConsumeCell.csb"};

  void setData(const CumuConsumeTier* tier) {
    index_ = tier->index;
    get<Text>("Text_des").setText(tr("ACTIVITY_CUMU_CONSUME_CELL_TEXT", tier->use_diamond));
    utils::setHeldNeeded(get<Text>("Text_progress"), tier->value, tier->use_diamond);
    // Five rewards stand still; from six on the strip scrolls.
    const bool scrolls = std::ssize(tier->drop_items) >= SCROLLING_ITEMS;
    // The cells take the panel's full height, so the strip follows the layout if that is changed.
    items_->configure({.cell_size = Size{ITEM_WIDTH, get("Panel_list").height()}}).reload(tier->drop_items);
    items_->getTableView().setTouchEnabled(scrolls);
    Node& claim = get("Button_get");
    // Stopped first whatever the state, as the row may have shown a claimable tier before. It
    // starts again below only if this one is claimable too.
    utils::stopBtnFinishAnim(claim);
    const bool claimable = tier->state == TierState::CLAIMABLE;
    // Each state has its own node: the claim button for claimable, the undone button for not
    // reached and the received picture for claimed. The background below also changes for
    // claimable.
    claim.setVisible(claimable);
    if (claimable) utils::playBtnFinishAnim(claim);
    get("Button_undone").setVisible(tier->state == TierState::NOT_REACHED);
    get("Button_outdate").setVisible(false);
    get("Image_received").setVisible(tier->state == TierState::CLAIMED);
    get<Image>("Image_bg").setImage(claimable ? "s_common_finish_bg.png" : "s_common_scalebg_51.png");
  }

 private:
  static constexpr double ITEM_WIDTH = 100;
  static constexpr int SCROLLING_ITEMS = 6;

  void onCreate() override {
    items_ = &ItemAnimationList::on(get("Panel_list"));
    // Reads index_ at the tap, so the request is for the tier last put into this row.
    onTap("Button_get", [this] { retrieveCumuConsumeProxy().reqGetAward(index_); });
  }

  ItemAnimationList* items_ = nullptr;
  int index_ = 0;
};

// The screen is built in three steps: onCreate makes the list and the handlers, startView fills
// and shows the layer, and onEnter starts the count of the time left.
class CumuConsumeActivityLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "activity/CumuConsumeActivityLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"Bg_Layer", "Button_Back"});
    // The lead's own words end in the space before the total, which follows it 2 apart.
    get<Text>("Label_consume").setText(tr("ACTIVITY_CUMU_CONSUME_SPENT_LEAD"));
    // The rows are pointers to the model's tiers, not copies, so the tiers have to stay alive
    // while the list holds them. updateList replaces the pointers with the model's present ones.
    list_ = &ComScrollListView<CumuConsumeCell, const CumuConsumeTier*>::on(get("Panel_Content"));
    list_->setCellName("cumu_consume_cell");
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
    onTap("Button_play", [this] {
      // Does nothing while updateLayer has found no hero with a trial.
      if (trial_hero_) utils::tryPlayHeroGame(*trial_hero_);
    });
    mediator().on(NOTI_ACTIVITY_CUMU_CONSUME_CHANGE, [this] { updateList(); });
  }

  // Filled before it is shown, and the activity's mark as new is removed only now that the player
  // has opened the screen.
  void startView() override {
    updateLayer();
    showWithLayer();
    retrieveActivityProxy().removeActivityNewRemindeByID(ACTIVITY_ID_CUMU_CONSUME);
  }

  // Without the event's times no time is left, and the count never starts.
  void onEnter() override {
    // The base class has its own work on entering, which this override would otherwise replace.
    DialogsViewBase::onEnter();
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_CUMU_CONSUME);
    utils::showTimeLeftCountdown(*this, get<Text>("Text_remian_time"), std::max(0.0, info ? info->timeRemain() : 0.0));
  }

  // The featured hero, and its trial where it has one; without a unit both keep their look.
  void updateLayer() {
    const ActivityCumuConsumeProxy& consume = retrieveCumuConsumeProxy();
    get<Text>("Text_consume").setText(std::to_string(consume.numberConsume()));
    // The hero's picture is named after the unit: an icon_res of abc gives abc_big.
    if (const UnitInfoRow* unit = consume.configActivityUnitInfo()) {
      utils::setSprite(get<Image>("Sprite_activity_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
      const HeroDataRow* hero = HeroDataConfig::getDataByUnit(configReader(), unit->id);
      // Cleared when the unit has no hero row or the hero has no trial, so the play button cannot
      // start an earlier hero's trial. The button's picture follows the same value.
      trial_hero_ = hero && utils::isHeroCanPlayTryGame(hero->hero_id) ? std::optional(hero->hero_id) : std::nullopt;
      get("Image_try_play").setVisible(trial_hero_.has_value());
    }
    updateList();
  }

  // Asks the model for the list each time, at the start and after each change, and keeps no copy
  // of it beyond the list widget.
  void updateList() { list_->reloadAndHold(retrieveCumuConsumeProxy().listCumuConsumeData()); }

  ComScrollListView<CumuConsumeCell, const CumuConsumeTier*>* list_ = nullptr;
  std::optional<int> trial_hero_;
};

}  // namespace

// Unlike a page of the activity screen, this one is a layer with its own route. The menu's button
// does not open it directly but asks the model through reqOpenLayer.
void registerViews(ViewRegistry& views) {
  views.add<CumuConsumeActivityLayer>(CUMU_CONSUME_LAYER);
  // Looks the activity up on each call instead of keeping a pointer, and may give null; the two
  // users below therefore test it before reading open or is_new.
  const auto info = [] { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_CUMU_CONSUME); };
  declareFeature(
      "cumu_consume",
      {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                    .place = "Button_cumu_consume",
                    .holder = "Image_cumu_consume",
                    .order = 90,
                    .shown = [info] { return info() && info()->open; },
                    .open = [] { retrieveCumuConsumeProxy().reqOpenLayer(); }}},
       .red_dots = {{.sprite = "Sprite_cumu_consume_red",
                     .lit = [] { return retrieveCumuConsumeProxy().checkHasCanGet(); },
                     .fresh = [info] { return info() && info()->is_new; },
                     .changed_by = {changedBy(NOTI_ACTIVITY_CUMU_CONSUME_CHANGE), changedBy(NOTI_ACTIVITY_CHANGE)}}},
       .activity_fetch = [] { retrieveCumuConsumeProxy().tryFetchData(); },
       .player_changed =
           [](const PlayerStateChange& change) {
             // Tests whether a change was reported at all, not its sign; its amount then goes to
             // the model.
             if (change.diamond_change) retrieveCumuConsumeProxy().onDiamondChg(*change.diamond_change);
           }});
}

}  // namespace tarvo::cumu_consume
