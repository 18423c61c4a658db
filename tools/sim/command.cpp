/*
 * Reads which battles to play from the command line, plays them one after another with seeds
 * counting up and prints a JSON line for each. The configuration and the map are loaded once and
 * shared by the battles, and one battle is played unprinted first. The exit status also tells
 * whether errors were logged on the way.
 */
#include "tools/sim/command.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <map>

#include "base/log.h"
#include "base/runtime.h"
#include "base/tile_map_data.h"
#include "config/config_reader.h"
#include "tools/sim/scenario.h"

namespace tarvo::sim {
namespace {

// "trial" shares its mode with "arena", so `play` tells them apart by the word. The option check
// admits only these keys, which the lookup with `at` in `run` relies on.
const std::map<std::string, BattleMode> MODES{
    {"pve", MODE_PVE},       {"realtime", MODE_REALTIME},    {"arena", MODE_ARENA},           {"boss", MODE_BOSS},
    {"wave", MODE_PVE_WAVE}, {"defence", MODE_NEW_RESOURCE}, {"forever", MODE_FIGHT_FOREVER}, {"trial", MODE_ARENA}};
// A trial's area of line-up fights, in which the heroes carry their health and energy from fight to fight.
constexpr std::string_view TRIAL = "trial";

// Processor time, not time on the clock, so waiting for other programs does not count.
double cpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

Outcome play(const ConfigReader& config, const std::shared_ptr<const TileMapData>& map, BattleMode mode,
             const Options& options, std::int64_t seed) {
  if (options.mode == TRIAL) return playTrialArea(config, map, seed);
  BattleEngine engine(config, map, drawBattle(config, mode, seed));
  return playOut(engine, options.units);
}

int run(const Options& options) {
  const ConfigReader& config = configReader();
  const BattleMode mode = MODES.at(options.mode);
  const BattleParams first = drawBattle(config, mode, options.seed);
  // The map follows from the mode and not from the seed, so the first battle's map fits the later
  // ones too.
  auto loaded = loadTileMap(first.map.bg_tmx);
  if (!loaded) {
    logError("{}", loaded.error());
    return 1;
  }
  const auto map = std::make_shared<const TileMapData>(std::move(*loaded));
  // Tables load on first use, and that time is no battle's.
  BattleEngine warm_up(config, map, first);
  playOut(warm_up);

  for (std::int64_t seed = options.seed; seed < options.seed + options.battles; ++seed) {
    const double began = cpuMilliseconds();
    const Outcome outcome = play(config, map, mode, options, seed);
    // `describe` gives the fields without the braces around them, so that the time can be added to
    // the same object here.
    fmt::print(R"({{{},"cpu_ms":{:.2f}}})"
               "\n",
               describe(seed, outcome), cpuMilliseconds() - began);
    std::fflush(stdout);  // so that the last line before a crash names the battle before it
  }
  // An error logged during play fails the run even when each battle got its line.
  return loggedErrorCount() == 0 ? 0 : 1;
}

}  // namespace

void addOptions(CLI::App& command, Options& options) {
  constexpr std::int64_t MOST_SEED = 1'000'000'000'000;  // records keep 14 digits
  command.add_option("--mode", options.mode, "The kind of battle")->required()->check(CLI::IsMember(MODES));
  command.add_option("--seed", options.seed, "The first battle's seed")->check(CLI::Range(std::int64_t{0}, MOST_SEED));
  command.add_option("--battles", options.battles, "How many, with seeds counting up")->check(CLI::Range(1, 1'000'000));
  command.add_option("--units", options.units, "Keep about so many units on the field until time is up")
      ->check(CLI::Range(1, 2000));
}

int play(const Options& options) {
  // Made before the configuration is first asked for, and kept until `run` has returned.
  const Runtime runtime;
  setLogLevel(LogLevel::Warn);
  return run(options);
}

}  // namespace tarvo::sim
