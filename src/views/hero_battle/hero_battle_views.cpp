// The hero battle: its screens, the town's landmark, mark and bubble, and its quiet fetch on entering the town.
#include "views/hero_battle/hero_battle_views.h"
#include "frame/feature_registry.h"
#include "models/hero_battle/hero_battle_proxy.h"
#include "models/hero_battle/notifications.h"
#include "ui/view_registry.h"

namespace tarvo::hero_battle {

// Gathers the feature's screens under one call, then declares its hooks in the town. A new screen
// group needs its own register function called here.
void registerViews(ViewRegistry& views) {
  registerChapterScene(views);
  registerLevelLayers(views);
  registerSweepLayer(views);
  registerResultLayers(views);
  registerFightScene(views);
  // Tapping the landmark only asks the proxy for data; no view is opened at this point. The red
  // dot and the bubble are separate entries with separate tests, but both are tied to the same
  // chapter change notification, so a change that affects either must send it.
  declareFeature("hero_battle", {.openers = {{.entry = EntryPoint::LANDMARK,
                                              .place = "FileNode_herobattle",
                                              .open = [] { retrieveHeroBattleProxy().reqFetchData(); }}},
                                 .red_dots = {{.sprite = "Sprite_hb_red",
                                               .lit =
                                                   [] {
                                                     // The proxy is fetched inside the function, so each
                                                     // check reads the model's present state.
                                                     const HeroBattleProxy& battle = retrieveHeroBattleProxy();
                                                     // A reminder from either the common or the elite
                                                     // chapters is enough to light the dot.
                                                     return battle.hasCommonChapterRemind() ||
                                                            battle.hasEltieChapterRemind();
                                                   },
                                               .changed_by = {changedBy(NOTI_HERO_BATTLE_CHAPTER_CHANGE)}},
                                              {.sprite = "Node_hb_tips",
                                               .lit = [] { return retrieveHeroBattleProxy().hasChallengeBubble(); },
                                               .tips = "home/HomeLBubbleTipsNode.csb",
                                               .changed_by = {changedBy(NOTI_HERO_BATTLE_CHAPTER_CHANGE)}}},
                                 .town_fetch = [] { retrieveHeroBattleProxy().tryFetchData(); }});
}

}  // namespace tarvo::hero_battle
