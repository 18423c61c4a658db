// The cumulative spending's own screen, from the town's activity menu.
#include <fmt/format.h>

#include "config/art_constants.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/constants.h"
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
#include "ui/items/item_lists.h"
#include "ui/lists/com_scroll_list_view.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::cumu_consume {
namespace {

constexpr std::string_view RULES = "011.txt";

class CumuConsumeCell final : public ViewBase {
 public:
  static constexpr ViewTraits TRAITS{.layout = "activity/CumuConsumeCell.csb"};

  void setData(const CumuConsumeTier* tier) {
    index_ = tier->index;
    get<Text>("Text_target").setText(tr("ACTIVITY_CUMU_CONSUME_CELL_TEXT", tier->use_diamond));
    utils::setHeldNeeded(get<Text>("Text_progress"), tier->value, tier->use_diamond);
    items_->configure({.centered = true}).reload(tier->drop_items);
    get("Button_get").setVisible(tier->state == TierState::CLAIMABLE);
    utils::setBtnFinishAnim(get("Button_get"), tier->state == TierState::CLAIMABLE);
    get("Text_not_reached").setVisible(tier->state == TierState::NOT_REACHED);
    get("Image_got").setVisible(tier->state == TierState::CLAIMED);
    get<Image>("Image_bg")
        .setImage(tier->state == TierState::CLAIMABLE ? "art_res/ui/panel_lit.png" : "art_res/ui/panel_light.png");
  }

 private:
  void onCreate() override {
    items_ = &ItemAnimationList::on(get("Panel_Items"));
    onTap("Button_get", [this] { retrieveCumuConsumeProxy().reqGetAward(index_); });
  }

  ItemAnimationList* items_ = nullptr;
  int index_ = 0;
};

class CumuConsumeActivityLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{
      .layout = "activity/CumuConsumeActivityLayer.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"Bg_Layer", "Button_Back"});
    list_ = &ComScrollListView<CumuConsumeCell, const CumuConsumeTier*>::on(get("Panel_Content"));
    list_->setCellName("cumu_consume_cell");
    onTap("Button_info", [] { openView(GAME_RULE_LAYER, {.rule_path = std::string(RULES)}); });
    onTap("Button_play", [this] {
      if (hero_unit_) utils::tryPlayHeroGameByUnitID(*hero_unit_);
    });
    mediator().on(NOTI_ACTIVITY_CUMU_CONSUME_CHANGE, [this] { updateList(); });
  }

  void startView() override {
    updateLayer();
    showWithLayer();
    retrieveActivityProxy().removeActivityNewRemindeByID(ACTIVITY_ID_CUMU_CONSUME);
    const ActivityInfoVO* info = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_CUMU_CONSUME);
    // Without the event's times it shows that no time is left.
    const std::optional<TimeStamp> end = info ? info->endTime() : std::nullopt;
    utils::setTextCountDownTo(get<Text>("Text_time"), end.value_or(0), {.format = tr("ACTIVITY_ENDS_IN")});
  }

  void updateLayer() {
    const ActivityCumuConsumeProxy& consume = retrieveCumuConsumeProxy();
    get<Text>("Text_consume").setText(std::to_string(consume.numberConsume()));
    if (const UnitInfoRow* unit = consume.configActivityUnitInfo()) {
      utils::setSprite(get<Image>("Sprite_activity_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
      hero_unit_ = unit->id;
    }
    get("Button_play").setVisible(hero_unit_.has_value());
    get("Image_try_play").setVisible(hero_unit_.has_value());
    updateList();
  }

  void updateList() { list_->reloadAndHold(retrieveCumuConsumeProxy().listCumuConsumeData()); }

  ComScrollListView<CumuConsumeCell, const CumuConsumeTier*>* list_ = nullptr;
  std::optional<int> hero_unit_;
};

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<CumuConsumeActivityLayer>(CUMU_CONSUME_LAYER);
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
             if (change.diamond_change) retrieveCumuConsumeProxy().onDiamondChg(*change.diamond_change);
           }});
}

}  // namespace tarvo::cumu_consume
