// A battle on screen: the engine, the actors and the recording of the draw list for one frame, with forty units
// fighting; the memory that battles leave behind; and the most memory that the process holds while it goes from the
// town to battles and back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ranges>

#include "app/client.h"
#include "app/stand_in.h"
#include "base/file_text.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "base/tile_map_data.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/unit_registry.h"
#include "bench/bench_folder.h"
#include "config/config_reader.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/picture.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/routes.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/login/routes.h"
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
  const BenchFolder data;
  const Runtime runtime;
  resources().setWritablePath(data.path());  // the battles' records go there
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
  const BenchFolder data;
  const Runtime runtime;
  resources().setWritablePath(data.path());  // the battles' records go there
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

// The whole client with its stand-in, drawn frame by frame through a hidden window as the game shows it, on a virtual
// clock: a guest signs in and comes home, and then goes from the town to a battle of forty units, through its victory
// and back to the town, once for a normal battle and once for a boss. The peak is the process's, whatever ran before:
// `make bench` runs this in a process of its own.
class RoundTrip {
 public:
  static constexpr double PATIENCE = 60;

  explicit RoundTrip(Window& window)
      : window_(window), client_({.data_dir = folder(), .random_seed = 1, .virtual_clock = true}) {}

  void drawFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      director().step(FRAME);
      client_.betweenFrames();
      window_.present(director().draw());
    }
  }
  void drawFor(double seconds) { drawFrames(static_cast<int>(seconds / FRAME)); }

  // Draws until a node of that name is shown, and gives the frontmost; throws after PATIENCE seconds.
  Node& waitFor(std::string_view name) {
    for (double waited = 0; waited < PATIENCE; waited += FRAME) {
      if (Node* node = shown(director().root(), name)) return *node;
      drawFrames(1);
    }
    throw std::runtime_error(fmt::format("{} did not come", name));
  }

  void waitGone(std::string_view name) {
    for (double waited = 0; shown(director().root(), name); waited += FRAME) {
      if (waited > PATIENCE) throw std::runtime_error(fmt::format("{} did not go", name));
      drawFrames(1);
    }
  }

  // As soon as a touch at its middle reaches it.
  void tap(std::string_view name) {
    for (double waited = 0;; waited += FRAME) {
      if (waited > PATIENCE) throw std::runtime_error(fmt::format("{} cannot be tapped", name));
      const Node& node = waitFor(name);
      const Vec2 point = node.toWorld(node.size().center());
      const std::vector<Node*> receivers = input().receiversAt(point);
      if (!receivers.empty() &&
          (receivers.back() == &node || receivers.back()->isWithin(node) || node.isWithin(*receivers.back()))) {
        input().touch(TouchPhase::BEGAN, point);
        drawFrames(1);
        input().touch(TouchPhase::ENDED, point);
        return drawFrames(1);
      }
      drawFrames(1);
    }
  }

  // A new guest signs in and is sent to the opening battle; given the first map's levels, they sign in again and come
  // home instead.
  void comeHome() {
    tap("Button_Tourists");
    waitGone(LOGIN_LAYER.path);
    tap("Button_Login");
    waitFor(ROLE_SELECT_SCENE.path);
    tap("Button_role_1");
    tap("Button_enter");
    waitFor(COM_LOADING_SCENE.path);
    control("grant starter_map 10");
    client_.relaunch();
    tap("Button_Login");
    waitGone(LOGIN_LAYER.path);
    tap("Button_Login");
    waitFor(HOME_SCENE.path);
    drawFor(3);
  }

  // What the last battle took at its start, once shown, and at its height, with the forty units fighting.
  struct BattleMemory {
    double shown_MB = 0;
    double fighting_MB = 0;
    double textures_MB = 0;
  };
  const BattleMemory& lastBattle() const { return last_battle_; }

  // Gives the seconds that the way back to the town took.
  double fightAndReturn(BattleMode mode) {
    const FightRoute& scene = mode == MODE_BOSS ? BOSS_FIGHT_SCENE : NORMAL_FIGHT_SCENE;
    retrieveBattleProxy().startFightLoading(scene, fight::sampleFightParams(mode), false);
    waitFor(scene.path);
    last_battle_.shown_MB = megabytes(residentKilobytes());
    drawFor(COUNTDOWN);
    BattleEngine& engine = retrieveBattleProxy().loadedFight()->engine();
    deployCrowds(engine);
    drawFrames(90);
    last_battle_.fighting_MB = megabytes(residentKilobytes());
    last_battle_.textures_MB = static_cast<double>(window_.textureBytes()) / (1 << 20);
    engine.onBattleEnd({.win = !engine.needMirror()});
    waitFor(FIGHT_WIN_LAYER.path);
    drawFor(2);
    const auto start = std::chrono::steady_clock::now();
    tap("Button_Confirm");
    waitFor(HOME_SCENE.path);
    drawFrames(1);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    drawFor(3);
    return took.count();
  }

 private:
  static Path folder() {
    const Path path = std::filesystem::temp_directory_path() / "tarvo-bench-round-trip";
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }

  static Node* shown(Node& node, std::string_view name) {
    if (!node.isVisible()) return nullptr;
    for (const NodePtr& child : node.children() | std::views::reverse) {
      if (Node* found = shown(*child, name)) return found;
    }
    return node.name() == name ? &node : nullptr;
  }

  void control(std::string_view line) {
    const auto done = client_.standIn()->server().control(utils::splitAtAny(line, " "));
    if (!done) throw std::runtime_error(fmt::format("{}: {}", line, done.error()));
  }

  static double megabytes(long kilobytes) { return static_cast<double>(kilobytes) / 1024; }

  Window& window_;
  Client client_;
  BattleMemory last_battle_;
};

void battlePeakMemory(benchmark::State& state) {
  const Result<std::unique_ptr<Window>> window = Window::open({.size = {1200, 720}, .offscreen = true});
  if (!window) return state.SkipWithError(window.error().c_str());
  for (auto _ : state) {
    try {
      RoundTrip trip(**window);
      trip.comeHome();
      state.counters["town_MB"] = static_cast<double>(peakResidentKilobytes()) / 1024;
      state.counters["back_s"] = trip.fightAndReturn(MODE_PVE);
      state.counters["peak_1st_MB"] = static_cast<double>(peakResidentKilobytes()) / 1024;
      state.counters["shown_1st_MB"] = trip.lastBattle().shown_MB;
      state.counters["fighting_1st_MB"] = trip.lastBattle().fighting_MB;
      state.counters["textures_1st_MB"] = trip.lastBattle().textures_MB;
      state.counters["back_boss_s"] = trip.fightAndReturn(MODE_BOSS);
      state.counters["peak_2nd_MB"] = static_cast<double>(peakResidentKilobytes()) / 1024;
      state.counters["textures_2nd_MB"] = trip.lastBattle().textures_MB;
      state.counters["rss_after_MB"] = static_cast<double>(residentKilobytes()) / 1024;
    } catch (const std::exception& failure) {
      return state.SkipWithError(failure.what());
    }
  }
}
BENCHMARK(battlePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tarvo
