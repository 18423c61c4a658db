// Whole battles between robots on a crowded field, as a ranked match's catch-up runs them: the time per unit and
// tick, beside a rigid-body crowd of as many circles in the same run, and the heap that one battle takes.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>

#include <ctime>
#include <limits>
#include <random>

#include "base/runtime.h"
#include "base/tile_map_data.h"
#include "battle/core/battle_observer.h"
#include "battle/match/battle_recorder.h"
#include "battle/match/state_hash.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "tools/sim/scenario.h"

namespace tarvo {
namespace {

constexpr std::int64_t SEED = 7;

// Seconds of this thread's processor time, which other programs on the machine do not inflate as much as the clock.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class CrowdedBattle {
 public:
  explicit CrowdedBattle(int units)
      : units_(units),
        params_(sim::drawBattle(config_, MODE_REALTIME, SEED)),
        map_(std::make_shared<const TileMapData>(*loadTileMap(params_.map.bg_tmx))) {
    BattleEngine warm_up(config_, map_, params_);  // loads the tables, which belong to no battle
    sim::playOut(warm_up, units_);
  }

  // Plays the battle to its end and gives the units on the field summed over its ticks. `each_tick` looks on.
  template <typename Look>
  std::int64_t play(Look each_tick) const {
    BattleEngine engine(config_, map_, params_);
    engine.start(0);
    sim::Crowd crowd(engine, units_);
    std::int64_t unit_ticks = 0;
    while (!engine.result()) {
      crowd.refill();
      engine.tick();
      unit_ticks += std::ssize(engine.units().unitList());
      each_tick();
    }
    return unit_ticks;
  }

  // Plays the same battle as a client that comes back to it does: a new engine, with the scene that will draw it,
  // runs the relay's frames from the first, chaining the hash of every tick as the lock step does. The crowd is
  // kept up between the ticks. Gives the ticks played and the processor seconds that the frames took.
  std::pair<int, double> catchUp(BattleObserver& scene) const {
    BattleEngine engine(config_, map_, params_);
    engine.initViews(scene);
    engine.start(0);
    sim::Crowd crowd(engine, units_);
    HashChain& chain = engine.tickHashes();
    engine.onEachTick([&](const BattleEngine& ticked) {
      noteState(chain, ticked);
      crowd.refill();
    });
    crowd.refill();
    const double began = threadSeconds();
    engine.recorder().batchPlayFrames({.frame_no = std::numeric_limits<int>::max() - 1});
    const std::uint64_t hash = chain.hash();
    const double seconds = threadSeconds() - began;
    benchmark::DoNotOptimize(hash);
    return {engine.ticks(), seconds};
  }

 private:
  const Runtime runtime_;
  const ConfigReader config_;
  int units_;
  BattleParams params_;
  std::shared_ptr<const TileMapData> map_;
};

// The yardstick: as many circles as units, crowding towards one point, one step of a tick each tick with 8 velocity
// and 3 position iterations.
class CircleCrowd {
 public:
  explicit CircleCrowd(int circles) : world_({0, 0}) {
    std::mt19937 random(SEED);
    std::uniform_real_distribution<float> place(-15, 15);
    b2CircleShape shape;
    shape.m_radius = 0.5f;
    for (int count = 0; count < circles; ++count) {
      b2BodyDef body;
      body.type = b2_dynamicBody;
      body.position = {place(random), place(random)};
      bodies_.push_back(world_.CreateBody(&body));
      bodies_.back()->CreateFixture(&shape, 1);
    }
  }

  void tick() {
    for (b2Body* body : bodies_) {
      b2Vec2 towards = -body->GetPosition();
      towards.Normalize();
      body->SetLinearVelocity(2 * towards);
    }
    world_.Step(static_cast<float>(TICK_INTERVAL), 8, 3);
  }

 private:
  b2World world_;
  std::vector<b2Body*> bodies_;
};

// The processor time of a unit and a tick, for the battle and for the circles, and the battle's as a multiple of the
// circles': the figure to watch, since a busy machine slows both alike.
void battleBesideCircles(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const CrowdedBattle battle(units);
  double battle_seconds = 0;
  double circle_seconds = 0;
  std::int64_t unit_ticks = 0;
  std::int64_t circle_ticks = 0;
  for (auto _ : state) {
    double began = threadSeconds();
    int ticks = 0;
    unit_ticks += battle.play([&] { ++ticks; });
    battle_seconds += threadSeconds() - began;

    CircleCrowd circles(units);
    began = threadSeconds();
    for (int tick = 0; tick < ticks; ++tick) circles.tick();
    circle_seconds += threadSeconds() - began;
    circle_ticks += std::int64_t{ticks} * units;
  }
  const double battle_ns = 1e9 * battle_seconds / static_cast<double>(unit_ticks);
  const double circle_ns = 1e9 * circle_seconds / static_cast<double>(circle_ticks);
  state.counters["battle_ns"] = battle_ns;
  state.counters["circles_ns"] = circle_ns;
  state.counters["ratio"] = battle_ns / circle_ns;
}
BENCHMARK(battleBesideCircles)->Arg(20)->Arg(150)->Arg(300)->Iterations(3)->Unit(benchmark::kMillisecond);

// Answers as the battle's scene does, with a figure for every unit, and draws nothing.
class StandInScene : public BattleObserver {
 public:
  EffectId playEffect(const EffectRequest&) override { return ++effects_; }
  bool hasFigure(const BattleUnit&) const override { return true; }

 private:
  EffectId effects_ = NO_EFFECT;
};

// A ranked player who reconnects at the end of a battle of 20 units catches up on 2,400 ticks: the time that takes,
// from the first frame to the last, once the engine is loaded.
void catchUp(benchmark::State& state) {
  const CrowdedBattle battle(20);
  StandInScene scene;
  int ticks = 0;
  double milliseconds = 0;
  for (auto _ : state) {
    const auto [played, seconds] = battle.catchUp(scene);
    ticks = played;
    milliseconds += 1e3 * seconds;
  }
  state.counters["catch_up_ms"] = benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
  state.counters["ticks"] = ticks;
}
BENCHMARK(catchUp)->Iterations(5)->Unit(benchmark::kMillisecond);

void crowdedBattle(benchmark::State& state) {
  const CrowdedBattle battle(static_cast<int>(state.range(0)));
  std::int64_t unit_ticks = 0;
  for (auto _ : state) unit_ticks += battle.play([] {});
  state.counters["per_unit_tick"] =
      benchmark::Counter(static_cast<double>(unit_ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(crowdedBattle)->Arg(20)->Arg(150)->Unit(benchmark::kMillisecond);

// Large blocks are mapped apart from the heap, the more so once a window has lowered the threshold for them.
size_t heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// Once, since it samples the heap on every tick.
void battleHeap(benchmark::State& state) {
  const CrowdedBattle battle(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const size_t before = heapInUse();
    size_t peak = before;
    battle.play([&] { peak = std::max(peak, heapInUse()); });
    state.counters["peak_MB"] = static_cast<double>(peak - before) / (1024.0 * 1024.0);
  }
}
BENCHMARK(battleHeap)->Arg(20)->Arg(150)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
