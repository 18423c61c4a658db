// The player's own panel opens from the town's head.
#include "views/player_info/player_info_views.h"
#include "frame/feature_registry.h"
#include "models/player_info/routes.h"
#include "ui/view_registry.h"

namespace tarvo::player_info {

void registerViews(ViewRegistry& views) {
  registerPanels(views);
  registerHeadScreens(views);
  registerLevelUp(views);
  registerComment(views);
  registerCDKeyGift(views);
  declareFeature("player_info",
                 {.openers = {Opener{.place = "Panel_p_head", .open = [] { openView(PLAYER_INFO_LAYER); }}}});
}

}  // namespace tarvo::player_info
