// The seven-day event's login gifts of days 2 and 7, over the town: the hero they bring, their items and the time
// until the gift can be collected.
#include "base/log.h"
#include "config/art_constants.h"
#include "config/card_lookups.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "config/tables/seven_day_config.h"
#include "config/tables/unit_info_config.h"
#include "engine/widgets/text.h"
#include "models/activity/routes.h"
#include "models/activity/seven_day_proxy.h"
#include "models/bag/bag_item.h"
#include "models/fight/hero_trial.h"
#include "ui/art_files.h"
#include "ui/barrage.h"
#include "ui/items/item_lists.h"
#include "ui/text_effects.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace tarvo::seven_day {
namespace {

// Shows the login gift of one day as a full-screen dialog, written once as a template and built
// for two sets of constants. Each GiftDay constant supplies the layout choice, hero, barrage row
// and worth, so the two dialogs differ in data alone. On opening, updateLayer fills the view from
// the event's data, then the barrage starts, and the view is shown last. The proxy's gift state
// decides whether a countdown runs.
struct GiftDay {
  int day = 0;
  int hero_id = 0;  // a card
  int advertise_row = 0;
  Param::Position value;
  std::string_view description;
};
constexpr GiftDay DAY_2{2, 3, 2, Param::LOGIN_GIFT_DAY_2_VALUE, "ACTIVITY_SD_LOGIN_GIFT_AWARDS_DES2"};
constexpr GiftDay DAY_7{7, 54, 3, Param::LOGIN_GIFT_VALUE, "ACTIVITY_SD_LOGIN_GIFT_AWARDS_DES7"};
constexpr double ITEM_SIDE = 95;

// DAY is a reference argument, so it has to name a constant with static storage. That lets TRAITS
// pick the layout at compile time and lets the lambdas use DAY without capturing it.
template <const GiftDay& DAY>
class LoginGiftLayer final : public DialogView<> {
 public:
  static constexpr ViewTraits TRAITS{.layout = DAY.day == 2 ? "activity/LoginGift/SecondDayLoginGiftLayer.csb"
                                                            : "activity/LoginGift/SeventhDayLoginGiftLayer.csb",
                                     .full_screen = true};

 private:
  void onCreate() override {
    closeOnTap({"UI_Layer", "Button_Back", "Button_Charge"});
    onTap("Button_play", [] { utils::tryPlayHeroGame(DAY.hero_id); });
  }

  void startView() override {
    updateLayer();
    barrage_.play(get("Panel_barrage"), get<Text>("Text_barrage"), Barrage::linesOfAdvertise(DAY.advertise_row));
    showWithLayer();
  }

  void updateLayer() {
    if (const UnitInfoRow* unit = utils::getUnitInfo(DAY.hero_id)) {
      utils::setSprite(get<Image>("Sprite_hero"), unit->icon_res + "_big", ART_TYPE::HERO_ICON_BIG);
    }
    updateLayerStatus();
    // Stays empty when the day has no data, no login task or no positive drop id. The list is
    // reloaded in any case, so a missing gift shows as no items.
    ItemList items;
    if (const SevenDayData* data = retrieveSevenDayProxy().dataByDay(DAY.day)) {
      const SevenDayTasks* login = data->listActivityByType(SEVEN_DAY_TYPE::DAILY_LOGIN);
      // The emptiness test has to come before front(). Only the first login task supplies the
      // items.
      if (login && !login->empty() && login->front().config->drop_id > 0) {
        items = utils::getItemListByDropID(login->front().config->drop_id);
      }
    }
    ItemAnimationList::on(get("Panel_Award")).configure({.cell_size = Size{ITEM_SIDE, ITEM_SIDE}}).reload(items);
    // Without a text of its own the worth stands alone.
    const int worth = configReader().param(DAY.value);
    utils::setRichString(get<Text>("Text_gift_des"),
                         hasText(DAY.description) ? tr(DAY.description, worth) : std::to_string(worth));
  }

  void updateLayerStatus() {
    const LoginGiftInfo gift = retrieveSevenDayProxy().getLoginGiftInfoOfDay(DAY.day);
    // An EARLY gift with 0 seconds left counts as not early: both labels hide and no countdown is
    // started.
    const bool early = gift.state == LoginGiftState::EARLY && gift.seconds > 0;
    get("Label_time").setVisible(early);
    get("Text_time").setVisible(early);
    if (early) utils::setTextCountDown(get<Text>("Text_time"), static_cast<double>(gift.seconds), {});
  }

  Barrage barrage_;
};

}  // namespace

void registerLoginGiftLayers(ViewRegistry& views) {
  views.add<LoginGiftLayer<DAY_2>>(SECOND_DAY_LOGIN_GIFT_LAYER);
  views.add<LoginGiftLayer<DAY_7>>(SEVENTH_DAY_LOGIN_GIFT_LAYER);
}

}  // namespace tarvo::seven_day
