// The activity screen and the town's button that opens it.
#include <algorithm>

#include "config/constants.h"
#include "frame/feature_registry.h"
#include "frame/route.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/second_day_hero_try_proxy.h"
#include "models/deck/display_routes.h"
#include "ui/activity_pages.h"
#include "ui/view_registry.h"
#include "views/activity/activity_layer.h"

namespace tarvo::activity {

void addMonthCardPage();
void addLoginVipPage();
void registerClosedBetaViews(ViewRegistry& views);

// The screen shows only with an activity open, which a player has only after the login's fetches; before them the
// gallery opens the first charge, which every new player has.
ActivityLayerArgs sampleArgs() {
  ActivityProxy& activities = retrieveActivityProxy();
  const auto paged = [](const ActivityInfoVO* info) { return activityPage(info->id) != nullptr; };
  if (std::ranges::none_of(activities.getSortedData(), paged)) {
    activities.setActivityInfo(ACTIVITY_ID_FIRST_CHARGE, false, true);
  }
  return {};
}

// The hero offer of the second day opens once, by itself, while the town stands idle.
bool offerHeroTry() {
  SecondDayHeroTryProxy& hero_try = retrieveSecondDayHeroTryProxy();
  if (!hero_try.isNeedShow()) return false;
  openView(SECOND_DAY_HERO_TRY_LAYER);
  hero_try.setShowState(true);
  return true;
}

void registerViews(ViewRegistry& views) {
  views.add<ActivityLayer>(ACTIVITY_LAYER, sampleArgs);
  views.addVariants<ActivityLayer>(ACTIVITY_LAYER, [] {
    std::vector<std::pair<std::string, ActivityLayerArgs>> pages;
    for (const ActivityInfoVO* info : retrieveActivityProxy().getSortedData()) {
      if (activityPage(info->id)) pages.emplace_back(std::to_string(info->id), ActivityLayerArgs{info->id});
    }
    return pages;
  });
  addMonthCardPage();
  addLoginVipPage();
  registerClosedBetaViews(views);
  declareFeature(
      "activity",
      {.openers = {{.entry = EntryPoint::ACTIVITY_MENU,
                    .place = "Button_activity",
                    .holder = "Image_activity",
                    .order = 10,
                    .guarded = true,
                    .open = [] { retrieveActivityProxy().reqActivity(true); }}},
       .red_dots = {{.sprite = "Sprite_activity_red",
                     .lit = [] { return retrieveActivityProxy().getActivityRed(); },
                     .fresh = [] { return retrieveActivityProxy().getActivityNew(); },
                     .changed_by = {changedBy(NOTI_ACTIVITY_CHANGE), changedBy(NOTI_ACTIVITY_OPENTIME_UPDATE)}}},
       .town_notice = offerHeroTry});
}

}  // namespace tarvo::activity
