#include "views/union/union_views.h"

#include "frame/feature_registry.h"
#include "models/player/gates.h"
#include "models/player/player_proxy.h"
#include "models/union/union_fight_proxy.h"
#include "models/union/union_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::unions {
namespace {

constexpr int UNION_OPEN_PARAM = 74;

}  // namespace

// The town's landmark opens the union, or the unions to join; a member's union is fetched after the login.
void registerViews(ViewRegistry& views) {
  registerJoinLayers(views);
  registerScene(views);
  registerStorageViews(views);
  registerChestViews(views);
  registerFightViews(views);
  registerRaidViews(views);
  declareFeature("union", {.gate = levelGate(UNION_OPEN_PARAM, "UNION_LEVEL_LIMIT_TIPS"),
                           .openers = {{.entry = EntryPoint::LANDMARK,
                                        .place = "FileNode_union",
                                        .open = [] { retrieveUnionProxy().reqFetchUnionList(); }}},
                           .after_login = [] {
                             if (retrievePlayerProxy().playerUnionID() <= 0) return;
                             retrieveUnionProxy().reqFetchUnionList(false);
                             retrieveUnionFightProxy().reqFetchStatus();
                           }});
}

}  // namespace tarvo::unions
