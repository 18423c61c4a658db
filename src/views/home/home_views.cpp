#include "views/home/home_views.h"
#include "models/home/routes.h"
#include "ui/view_registry.h"
#include "views/home/home_scene.h"

namespace tarvo::home {

void registerViews(ViewRegistry& views) {
  views.add<HomeScene>(HOME_SCENE);
  registerCastleFallLayer(views);
  registerFightModeLayer(views);
  registerPortalLayer(views);
  registerResourceTips(views);
  registerServerTestLayer(views);
}

}  // namespace tarvo::home
