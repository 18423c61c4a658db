// Loading the largest static tables, and finding a row once one is loaded.
#include <benchmark/benchmark.h>

#include "config/config_reader.h"
#include "config/tables/drop_config.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/rune_step_config.h"
#include "config/tables/skill_data_config.h"

namespace tarvo {
namespace {

template <class Row>
void loadTable(benchmark::State& state, const TableRef<Row>& table) {
  const ConfigReader config;
  for (auto _ : state) benchmark::DoNotOptimize(config.loadOnce(table));
  state.counters["rows"] = config.rowNumber(table);
}
BENCHMARK_CAPTURE(loadTable, enemies, PVE_ENEMY_CONFIG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadTable, rune_steps, RUNE_STEP_CONFIG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadTable, drops, DROP_CONFIG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadTable, skills, SKILL_DATA_CONFIG)->Unit(benchmark::kMillisecond);

// The same time for a table of eight rows as for one of thousands: rows are found by key in constant time.
template <class Row>
void readRow(benchmark::State& state, const TableRef<Row>& table) {
  const ConfigReader config;
  const std::vector<int>& keys = config.rows(table).keys();
  size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(config.read(table, keys[next++ % keys.size()]));
  state.counters["rows"] = static_cast<double>(keys.size());
}
BENCHMARK_CAPTURE(readRow, stages, RANK_BATTLE_CONFIG);
BENCHMARK_CAPTURE(readRow, drops, DROP_CONFIG);
BENCHMARK_CAPTURE(readRow, enemies, PVE_ENEMY_CONFIG);

}  // namespace
}  // namespace tarvo
