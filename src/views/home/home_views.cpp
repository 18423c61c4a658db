/*
 * Registers the town's views and declares its feature. One call adds the home scene, lets the five
 * smaller screens register themselves through their own functions, and then declares the feature
 * under the name "home". The declaration carries one activity menu entry, whose lambdas read the
 * player's VIP level and open the trial layer when they are called, not at registration.
 */
#include "views/home/home_views.h"

#include "models/deck/display_routes.h"
#include "models/home/home_feature.h"
#include "models/home/routes.h"
#include "models/player/player_proxy.h"
#include "ui/view_registry.h"
#include "views/home/home_scene.h"

namespace tarvo::home {
namespace {

constexpr int VIP_HERO_ID = 65;

// The town's own entry of the activity menu: the VIP hero on trial. The activities' screen declares its own.
std::vector<Opener> activityMenu() {
  return {{.entry = EntryPoint::ACTIVITY_MENU,
           .place = "Button_vip_hero",
           .holder = "Image_vip_hero",
           .order = 80,
           .shown =
               [] {
                 // Both bounds are exclusive: VIP levels 2, 3 and 4 show the entry, while 1 and 5
                 // hide it.
                 const int vip = retrievePlayerProxy().playerVipLevel();
                 return vip > 1 && vip < 5;
               },
           .open = [] { openView(HERO_TRY_LAYER, {.hero_id = VIP_HERO_ID, .has_vip_btn = true}); }}};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  views.add<HomeScene>(HOME_SCENE);
  registerCastleFallLayer(views);
  registerFightModeLayer(views);
  registerPortalLayer(views);
  registerResourceTips(views);
  registerServerTestLayer(views);
  FeatureDeclaration feature = homeFeature();
  // The openers must be set before the move below, which hands the declaration over.
  feature.openers = activityMenu();
  declareFeature("home", std::move(feature));
}

}  // namespace tarvo::home
