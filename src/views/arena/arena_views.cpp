// The arena's screens, and what it declares: its entry in the fight-mode hub with the attempts of the day, the glory
// mark while attempts are left, and the quiet fetch of its decks and attempts after the login.
#include "views/arena/arena_views.h"

#include <memory>
#include <optional>

#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/param_base_config.h"
#include "models/arena/arena_proxy.h"
#include "models/arena/notifications.h"
#include "models/arena/routes.h"
#include "models/deck/card_marks.h"
#include "models/player/gates.h"
#include "models/player/notifications.h"
#include "views/arena/arena_record.h"

namespace tarvo::arena {
namespace {

// The counter of the hub's entry. While the hub is open, the day's counts that the player's model announces stand
// in it in place of the arena's own; each new hub starts from the arena's again.
Opener hubEntry() {
  auto daily = std::make_shared<std::optional<DailyTimes>>();
  const Subscription daily_counts{
      &NOTI_PLAYER_INFO_DAILY_CHANGED, [daily](Mediator& mediator, std::function<void()> refresh) {
        daily->reset();
        mediator.on(NOTI_PLAYER_INFO_DAILY_CHANGED, [daily, refresh = std::move(refresh)](const DailyTimes& counts) {
          *daily = counts;
          refresh();
        });
      }};
  const auto counter = [daily] {
    if (*daily) {
      const DailyTimes& counts = **daily;
      return Counter{.text = tr("FIGHT_MODE_TIMES_TIPS", counts.a_times, counts.a_t_times),
                     .tone = counts.a_t_times <= counts.a_times ? Counter::Tone::BAD : Counter::Tone::GOOD};
    }
    const ArenaProxy& arena = retrieveArenaProxy();
    return Counter{.text = tr("FIGHT_MODE_TIMES_TIPS", arena.remianChellengeTimes(), arena.challengeMaxTimes()),
                   .tone = arena.remianChellengeTimes() >= 0 ? Counter::Tone::GOOD : Counter::Tone::BAD};
  };
  return {
      .entry = EntryPoint::FIGHT_MODE,
      .place = "Button_arena",
      .open = [] { retrieveArenaProxy().reqOpenArenaLayer(); },
      .level = [] { return configReader().param(Param::ARENA_OPEN_LEVEL); },
      .counter = counter,
      .changed_by = {changedBy(NOTI_ARENA_REMIND_CHANGE), changedBy(NOTI_ARENA_CHALLENGE_TIMES_CHANGED), daily_counts},
      .closes_hub = {changedBy(NOTI_ARENA_UI_OPEN)}};
}

}  // namespace

void registerViews(ViewRegistry& views) {
  registerArenaLayer(views);
  registerArenaResults(views);
  views.add<ArenaRecordLayer>(ARENA_RECORD_LAYER, [] {
    retrieveArenaProxy().reqArenaRecord(false);
    return ArenaRecordLayer::Args{};
  });
  setCardMark(CardMark::ARENA, [](int card_id) { return retrieveArenaProxy().hasDeck(card_id); });
  declareFeature("arena", {.gate = levelGate(Param::ARENA_OPEN_LEVEL, "ARENA_LEVEL_NOT_ENOUGH"),
                           .openers = {hubEntry()},
                           .red_dots = {{.sprite = "spr_glory_red",
                                         .lit = [] { return retrieveArenaProxy().isRemind(); },
                                         .changed_by = {changedBy(NOTI_ARENA_REMIND_CHANGE)}}},
                           .after_login = [] { retrieveArenaProxy().tryFetchArenaDeck(); }});
}

}  // namespace tarvo::arena
