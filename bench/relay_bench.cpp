// The fight relay serving many matches at once on the stand-in's own poll interval, and a client rejoining a match:
// from the catch-up reply to the first live frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "base/runtime.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "battle/record/record_text.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "devserver/fight_relay.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/qualifying/match_teams.h"
#include "proto/qfight.pb.h"

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto POLL_INTERVAL = std::chrono::milliseconds(5);  // as tarvo-devserver polls
constexpr double SERVED_SECONDS = 3;

// 100 matches for a few seconds of real time, every frame encoded as it would go out. `late_ms` is the most that any
// frame went out after its time.
void relayOfManyMatches(benchmark::State& state) {
  const auto matches = static_cast<Uid>(state.range(0));
  std::size_t sent = 0;
  double late = 0;
  for (auto _ : state) {
    devserver::FightRelay relay([&sent](Uid, const Envelope& push) { sent += push.encode().size() > 0; });
    for (Uid match = 0; match < matches; ++match) {
      relay.open({devserver::FightRelay::Side{.uid = 2 * match + 1}, devserver::FightRelay::Side{.uid = 2 * match + 2}},
                 [] { return std::string("ticket"); });
      TarvoProto::qfight::FightInfo info;
      relay.loaded(2 * match + 1, info);
      relay.loaded(2 * match + 2, info);
    }
    const auto start = Clock::now();
    for (auto last = start; Clock::now() - start < std::chrono::duration<double>(SERVED_SECONDS);) {
      std::this_thread::sleep_for(POLL_INTERVAL);
      const auto now = Clock::now();
      relay.tick(std::chrono::duration<double>(now - std::exchange(last, now)).count());
      late = std::max(late, relay.latestLateness());
    }
  }
  state.counters["late_ms"] = late * 1000;
  state.counters["frames"] = static_cast<double>(sent);
}
BENCHMARK(relayOfManyMatches)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

CampSetup side(std::initializer_list<int> cards) {
  CampSetup setup{.laird_unit = *UnitData::initializeByLevel(configReader(), LAIRD_DEFAULT_ID)};
  for (const int id : cards) setup.deck.push_back(*UnitData::initializeByLevel(configReader(), id));
  return setup;
}

// A client that comes back after `range` seconds of a match: the new engine runs every tick so far, with the plays at
// their ticks, before it can take the next live frame.
void rejoinCatchUp(benchmark::State& state) {
  const Runtime runtime;
  const MatchTeams teams{.seed = 5,
                         .attack = side({1, 4, 10, 14, 1001, 19, 20, 2}),
                         .defend = side({6, 8, 13, 17, 1004, 31, 46, 12}),
                         .attack_desc = {.uid = 1},
                         .defend_desc = {.uid = 2}};
  const int frames = static_cast<int>(state.range(0)) * TICKS_PER_SECOND;
  FixFrames catch_up{.frame_no = frames - 1};
  for (auto _ : state) {
    state.PauseTiming();
    BattleParams battle = matchBattle(teams);
    battle.robot_pk_type = ROBOT_MODE_PK;  // both sides play, so that the field fills as in a real match
    const FightPtr fight = retrieveBattleProxy().loadFight({.battle = std::move(battle)});
    fight->engine().start(REALTIME_FIGHT_COUNTDOWN);
    state.ResumeTiming();
    fight->engine().recorder().batchPlayFrames(catch_up);
    benchmark::DoNotOptimize(fight->engine().ticks());
  }
  state.counters["frames"] = frames;
}
BENCHMARK(rejoinCatchUp)->Arg(60)->Arg(180)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
