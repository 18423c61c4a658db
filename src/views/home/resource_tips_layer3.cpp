// The tip of the resources that come back by themselves, food and action power: the cap, the pace, the next point.
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/time_text.h"
#include "models/home/routes.h"
#include "models/player/player_proxy.h"
#include "ui/home/resource_tips.h"
#include "ui/view.h"
#include "ui/view_registry.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

// Both constants are keys of config parameters that hold the seconds, not the seconds themselves.
constexpr int ACT_SECONDS_PARAM = 154;
constexpr int FOOD_SECONDS_PARAM = 155;

class ResourceTipsLayer3 final : public View<RegenTipsArgs> {
 public:
  static constexpr ViewTraits TRAITS{.layout = "home/ResourceTipsLayer3.csb", .singleton = true, .full_screen = true};

 private:
  void onCreate() override {
    onTap("UI_Layer", [this] { close(); }, {.ban_fire_touch = true});
  }

  void startView(const RegenTipsArgs& args) override {
    Node& panel = get("Panel");
    // The given position is converted into the space of the panel's parent, since setPosition()
    // works in that space.
    panel.setPosition(panel.parent()->toLocal(args.pos));
    fill(args.item_id);
    showWithLayer();
  }

  void fill(int item_id) {
    // When the title cannot be filled, the rest of the tip stays as it was.
    if (!utils::fillResourceTitle(*this, item_id)) return;
    const PlayerProxy& player = retrievePlayerProxy();
    // A negative value means there is no countdown to show. Items other than food and action power
    // keep the -1 and get the Panel_NoRecover panel, while 0 still counts as recovering.
    int left = -1;
    if (item_id == ITEM_ID_FOOD || item_id == ITEM_ID_ACT_POWER) {
      const bool food = item_id == ITEM_ID_FOOD;
      get<Text>("Text_capacity").setText(std::to_string(food ? player.currentMaxFood() : player.currentMaxAct()));
      const int seconds = configReader().param(food ? FOOD_SECONDS_PARAM : ACT_SECONDS_PARAM);
      // The division drops the remainder: 300 seconds read as 5 minutes, and 90 as 1.
      get<Text>("Text_speed_info").setText(tr("BIG_MAP_ACT_INFO", seconds / 60));
      left = food ? player.foodRecoverTime() : player.actRecoverTime();
    }
    get("Panel_Recover").setVisible(left >= 0);
    get("Panel_NoRecover").setVisible(left < 0);
    if (left >= 0) {
      // Minutes and seconds are padded to two digits: 125 seconds left give 02 and 05, each
      // followed by its localized unit.
      get<Text>("Text_speed")
          .setText(fmt::format("{:02}{}{:02}{}", left / 60 % 60, tr("BUILDING_TIME_MINUTE"), left % 60,
                               tr("BUILDING_TIME_SECOND")));
    }
  }
};

}  // namespace

void registerResourceTips(ViewRegistry& views) {
  // The factory supplies a ready set of arguments, food at (600, 500), since this view cannot
  // start without an item and a position.
  views.add<ResourceTipsLayer3>(RESOURCE_TIPS_LAYER3, [] { return RegenTipsArgs{ITEM_ID_FOOD, {600, 500}}; });
}

}  // namespace tarvo::home
