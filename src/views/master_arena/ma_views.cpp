// The master arena's screens, and what it declares: its entry in the fight-mode hub with the attempts left, the
// glory mark while attempts are left, its quiet fetch on entering the town and the fetch of its lines after login.
#include "views/master_arena/ma_views.h"
#include "config/client_localize.h"
#include "config/tables/param_base_config.h"
#include "models/deck/card_marks.h"
#include "models/master_arena/ma_proxy.h"
#include "models/master_arena/notifications.h"
#include "models/player/gates.h"

namespace tarvo::master_arena {
namespace {

// Without its row in the systems' table the mode is still to come; with it, it opens at its own level of the
// parameters, whatever level the row announces.
Gate masterArenaGate() {
  return [level = levelGate(Param::MASTER_ARENA_OPEN_LEVEL, "ARENA_LEVEL_NOT_ENOUGH")] {
    return retrieveMAProxy().isSystemOpen() ? level() : refuse("SYSTEM_COMMING_SOON");
  };
}

Opener hubEntry() {
  return {.entry = EntryPoint::FIGHT_MODE,
          .place = "Panel_master_click",
          .open = [] { retrieveMAProxy().reqOpenArenaLayer(); },
          .level = [] { return retrieveMAProxy().openLevel(); },
          .counter =
              [] {
                const MAProxy& master = retrieveMAProxy();
                return Counter{
                    .text = tr("FIGHT_MODE_TIMES_TIPS", master.challengeCurTimes(), master.challengeMaxTimes()),
                    .tone = master.challengeCurTimes() >= 0 ? Counter::Tone::GOOD : Counter::Tone::BAD};
              },
          .changed_by = {changedBy(NOTI_MA_SELF_CHANGE), changedBy(NOTI_MA_CHALLENGE_TIMES_CHANGED)},
          .closes_hub = {changedBy(NOTI_MA_UI_OPEN)}};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  registerMALayer(views);
  registerMARecord(views);
  registerMAResults(views);
  registerMADeckLayer(views);
  setCardMark(CardMark::MASTER_ARENA, [](int card_id) { return retrieveMAProxy().hasDeck(card_id); });
  declareFeature("master_arena", {.gate = masterArenaGate(),
                                  .openers = {hubEntry()},
                                  .red_dots = {{.sprite = "spr_glory_red",
                                                .lit =
                                                    [] {
                                                      const MAProxy& master = retrieveMAProxy();
                                                      return master.checkOpenLevel() && master.challengeCurTimes() > 0;
                                                    },
                                                .changed_by = {changedBy(NOTI_MA_SELF_CHANGE)}}},
                                  .town_fetch = [] { retrieveMAProxy().tryFetchSelfInfo(); },
                                  .after_login = [] { retrieveMAProxy().tryFetchDeck(); }});
}

}  // namespace tarvo::master_arena
