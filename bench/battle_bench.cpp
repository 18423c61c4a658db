// Whole battles between robots on a crowded field, as a ranked match's catch-up runs them: the time per unit and
// tick, and the heap that one battle takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "base/runtime.h"
#include "base/tile_map_data.h"
#include "battle/match/unit_registry.h"
#include "config/config_reader.h"
#include "tools/sim/scenario.h"

namespace tarvo {
namespace {

constexpr std::int64_t SEED = 7;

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

 private:
  const Runtime runtime_;
  const ConfigReader config_;
  int units_;
  BattleParams params_;
  std::shared_ptr<const TileMapData> map_;
};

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
