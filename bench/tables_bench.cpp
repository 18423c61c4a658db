// Loading the largest static tables, and finding a row once one is loaded.
#include <benchmark/benchmark.h>

#include "config/config_reader.h"
#include "config/tables/drop_config.h"
#include "config/tables/pve_enemy_config.h"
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

void readRow(benchmark::State& state) {
  const ConfigReader config;
  const std::vector<int>& keys = config.rows(PVE_ENEMY_CONFIG).keys();
  size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(config.read(PVE_ENEMY_CONFIG, keys[next++ % keys.size()]));
}
BENCHMARK(readRow);

}  // namespace
}  // namespace tarvo
