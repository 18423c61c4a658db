/*
 * Joins the ranked screens to the rest of the game. registerViews hands the one registry to each
 * screen's own register function and then declares the feature that leads to them. Both entry
 * buttons and both fetches go through the fight proxy, whose state also decides the red dot.
 */
#include "views/qualifying/qualifying_views.h"

#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "frame/feature_registry.h"
#include "models/player/gates.h"
#include "models/qualifying/fight_proxy.h"
#include "models/qualifying/notifications.h"
#include "ui/view_registry.h"

namespace tarvo::qualifying {
namespace {

// Stands in for the opening level when the config has none, both in the gate and on the buttons,
// so that the two agree.
constexpr int QUALIFYING_OPEN_FALLBACK = 99;

FeatureDeclaration qualifyingFeature() {
  const auto open = [] { retrieveFightProxy().getPvpInfo(); };
  const auto level = [] { return configReader().param(Param::QUALIFYING_OPEN_LEVEL, QUALIFYING_OPEN_FALLBACK); };
  // Lights the dot if either chest can be claimed. It reads the proxy afresh each time, and the
  // two notifications listed under changed_by mark when the answer may differ.
  const auto chest_due = [] {
    const FightProxy& fights = retrieveFightProxy();
    return fights.canClaim(ChestKind::WIN) || fights.canClaim(ChestKind::RANDOM);
  };
  return {
      .gate = levelGate(Param::QUALIFYING_OPEN_LEVEL, "QUALIFYING_LEVEL_NOT_ENOUGH", QUALIFYING_OPEN_FALLBACK),
      .openers = {{.entry = EntryPoint::TOWN, .place = "Button_qualifyting", .open = open, .level = level},
                  {.entry = EntryPoint::FIGHT_MODE, .place = "Panel_realtime_click", .open = open, .level = level}},
      .red_dots = {{.sprite = "Sprite_qualifying_red",
                    .lit = chest_due,
                    .changed_by = {changedBy(NOTI_QUALIFYING_INFO_CHANGE), changedBy(NOTI_QUALIFYING_REWARD_CHANGE)}}},
      .town_fetch = [] { retrieveFightProxy().tryFetchPvpInfo(); },
      .login_request = [] { retrieveFightProxy().tryFetchPvpInfo(); }};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  registerLobby(views);
  registerMatch(views);
  registerResults(views);
  registerChests(views);
  registerOverlays(views);
  registerRecords(views);
  registerOverView(views);
  registerReplayOver(views);
  registerHighlights(views);
  registerSeason(views);
  registerSolo(views);
  declareFeature("qualifying", qualifyingFeature());
}

}  // namespace tarvo::qualifying
