// A battle on screen: the engine, the actors and the recording of the draw list for one frame, with forty units
// fighting; the memory that battles leave behind; and the most memory that the process holds while it draws battles.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/resources.h"
#include "base/runtime.h"
#include "base/tile_map_data.h"
#include "battle/core/unit_registry.h"
#include "config/config_reader.h"
#include "engine/director.h"
#include "engine/picture.h"
#include "models/fight/battle_proxy.h"
#include "platform/draw_list.h"
#include "platform/window.h"
#include "views/fight/normal_fight_scene.h"
#include "views/fight/sample_fights.h"

namespace tarvo {
namespace {

constexpr int UNITS_A_SIDE = 20;
constexpr double FRAME = 1.0 / 30;
constexpr double COUNTDOWN = 4;

// The heroes that the sample decks are drawn from, over and over.
const std::vector<int> PLAYER_HEROES{1, 2, 4, 6, 8, 13, 17, 19, 31, 46};
const std::vector<int> ENEMY_HEROES{10, 11, 12, 14, 20, 21, 24, 25, 26, 57};

std::shared_ptr<fight::NormalFightScene> openBattle(BattleMode mode = MODE_PVE) {
  auto scene = makeNode<fight::NormalFightScene>();
  scene->startView({retrieveBattleProxy().loadFight(fight::sampleFightParams(mode))});
  return scene;
}

// Two crowds that meet in the middle of the field.
void deployCrowds(BattleEngine& engine) {
  const Vec2 middle = engine.tileMap().contentSize().center();
  for (const Camp camp : CAMPS) {
    const std::vector<int>& heroes = camp == CAMP_PLAYER ? PLAYER_HEROES : ENEMY_HEROES;
    for (int index = 0; index < UNITS_A_SIDE; ++index) {
      const CardPtr card = UnitData::initializeByLevel(configReader(), heroes[index % heroes.size()], {.level = 30});
      if (!card) continue;
      const Vec2 offset{-static_cast<double>(camp) * (120.0 + index % 5 * 40), -160.0 + index / 5 * 80};
      engine.units().addUnit({.card = card, .camp = camp, .position = middle + offset, .summoned = true});
    }
  }
}

long statusKilobytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) return std::stol(line.substr(field.size()));
  }
  return 0;
}

long residentKilobytes() { return statusKilobytes("VmRSS:"); }
long peakResidentKilobytes() { return statusKilobytes("VmHWM:"); }

void fortyFightingUnits(benchmark::State& state) {
  const Runtime runtime;
  resources().setWritablePath(std::filesystem::temp_directory_path());  // the battles' records go there
  director().runScene(makeNode());
  const auto scene = openBattle();
  director().advance(COUNTDOWN);
  BattleEngine& engine = scene->fight().engine();
  deployCrowds(engine);
  director().advance(1);
  state.counters["units_at_start"] =
      static_cast<double>(engine.units().aliveCount(CAMP_PLAYER) + engine.units().aliveCount(CAMP_ENEMY));

  size_t calls = 0;
  for (auto _ : state) {
    director().step(FRAME);
    calls = director().draw().calls.size();
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
  state.counters["units"] =
      static_cast<double>(engine.units().aliveCount(CAMP_PLAYER) + engine.units().aliveCount(CAMP_ENEMY));
}
BENCHMARK(fortyFightingUnits)->Iterations(240)->Unit(benchmark::kMillisecond);

// Twenty battles one after another, each fought for a while and then left.
void twentyBattles(benchmark::State& state) {
  const Runtime runtime;
  resources().setWritablePath(std::filesystem::temp_directory_path());  // the battles' records go there
  director().runScene(makeNode());
  std::vector<long> resident;
  for (auto _ : state) {
    for (int battle = 1; battle <= 20; ++battle) {
      auto scene = openBattle();
      director().advance(COUNTDOWN);
      deployCrowds(scene->fight().engine());
      for (int frame = 0; frame < 90; ++frame) director().step(FRAME);
      scene->removeFromParent();
      director().step(FRAME);
      resident.push_back(residentKilobytes());
    }
  }
  state.counters["rss_2nd_kb"] = static_cast<double>(resident.at(1));
  state.counters["rss_20th_kb"] = static_cast<double>(resident.back());
  state.counters["growth_pct"] = 100.0 * (resident.back() - resident.at(1)) / static_cast<double>(resident.at(1));
}
BENCHMARK(twentyBattles)->Iterations(1)->Unit(benchmark::kSecond);

// Two battles on two fields, each drawn frame by frame through a hidden window as the game shows it, and the pictures
// that no node holds freed between them as leaving a battle frees them. The peak is the process's, whatever ran
// before: `make bench` runs this in a process of its own.
void battlePeakMemory(benchmark::State& state) {
  const Runtime runtime;
  resources().setWritablePath(std::filesystem::temp_directory_path());  // the battles' records go there
  const Result<std::unique_ptr<Window>> window = Window::open({.size = {1200, 720}, .offscreen = true});
  if (!window) return state.SkipWithError(window.error().c_str());
  const auto drawFrames = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      director().step(FRAME);
      (*window)->present(director().draw());
    }
  };
  director().setFrameSize({1200, 720});
  director().runScene(makeNode());
  std::vector<long> peaks;
  for (auto _ : state) {
    for (const BattleMode mode : {MODE_PVE, MODE_BOSS}) {
      auto scene = openBattle(mode);
      drawFrames(static_cast<int>(COUNTDOWN / FRAME));
      deployCrowds(scene->fight().engine());
      drawFrames(90);
      peaks.push_back(peakResidentKilobytes());
      scene->removeFromParent();
      director().step(FRAME);
      pictures().purgeUnused();
      drawFrames(1);
    }
  }
  state.counters["peak_1st_MB"] = static_cast<double>(peaks.at(0)) / 1024;
  state.counters["peak_2nd_MB"] = static_cast<double>(peaks.back()) / 1024;
  state.counters["rss_after_MB"] = static_cast<double>(residentKilobytes()) / 1024;
}
BENCHMARK(battlePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tarvo
