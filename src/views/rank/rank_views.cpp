// The rankings and what they declare: the town's button, open from their level.
#include "views/rank/rank_views.h"
#include "config/tables/param_base_config.h"
#include "models/player/gates.h"
#include "models/rank/rank_proxy.h"
#include "models/rank/routes.h"
#include "views/rank_list/rank_list_views.h"

namespace tarvo::rank {

void registerViews(ViewRegistry& views) {
  registerRankScene(views);
  registerRankListLayer(views);
  registerUnionRankPage();
  rank_list::registerRankInfoLayer(views);
  declareFeature(
      "rank", {.gate = levelGate(Param::RANK_OPEN_LEVEL, "RANK_LEVEL_NOT_ENOUGH"),
               .openers = {{.entry = EntryPoint::TOWN, .place = "Button_rank", .open = [] { openView(RANK_SCENE); }}}});
}

}  // namespace tarvo::rank
