// What a frame of a screen at rest costs the processor when the software rasteriser draws it into a hidden window:
// the title, the town with a sample player and the starter map, each left alone for two seconds first. `cpu_ms` is the
// process's time, all threads together, for a frame, so that it counts the rasteriser's threads too.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "app/client.h"
#include "app/features.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "bench/bench_folder.h"
#include "engine/director.h"
#include "models/guide/routes.h"
#include "models/home/routes.h"
#include "models/login/routes.h"
#include "platform/draw_list.h"
#include "platform/window.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace {

constexpr int MOST_FRAMES = 60 * 30;
constexpr int SETTLING_FRAMES = 120;

double cpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

bool loginPageShown() {
  const Node* scene = director().runningScene();
  return scene && scene->find<Node>(LOGIN_LAYER.path);
}

// The share of the frame that showing `list` draws again, as the window reckons it.
double redrawnShare(ShownFrame& shown, const DrawList& list) {
  double pixels = 0;
  for (const Rect& area : shown.changedAreas(list)) pixels += area.width * area.height;
  shown.remember(list);
  return pixels / (list.frame.width * list.frame.height);
}

// Draws each frame into the window, and measures those after the settling. `redrawn` is the share of the frame that
// each draws again, and `drawn` the share of frames that draw at all; those are reckoned apart, after the frame's time.
// `in_place` is 1 where the window is drawn into in place, only where the frame changed, and 0 where a kept frame is
// copied to it whole.
void measureFrames(benchmark::State& state, Window& window, const std::function<void()>& between_frames) {
  const auto frame = [&] {
    director().step(director().frameInterval());
    between_frames();
    return window.present(director().draw());
  };
  for (int settling = 0; settling < SETTLING_FRAMES; ++settling) frame();
  ShownFrame shown;
  shown.remember(director().draw());
  double cpu = 0, redrawn = 0, drawn = 0;
  for (auto _ : state) {
    const double began = cpuMilliseconds();
    drawn += frame();
    cpu += cpuMilliseconds() - began;
    redrawn += redrawnShare(shown, director().draw());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / frames;
  state.counters["redrawn"] = redrawn / frames;
  state.counters["drawn"] = drawn / frames;
  state.counters["in_place"] = window.keepsFrames();
}

std::unique_ptr<Window> hiddenWindow(benchmark::State& state) {
  auto window = Window::open({.size = {1200, 720}, .offscreen = true});
  if (!window) state.SkipWithError(window.error().c_str());
  return window ? std::move(*window) : nullptr;
}

void titleAtRest(benchmark::State& state) {
  const Path folder = std::filesystem::temp_directory_path() / "tarvo-title-bench";
  std::filesystem::remove_all(folder);
  Client client({.data_dir = folder, .frame = {1200, 720}, .random_seed = 1, .virtual_clock = true});
  const std::unique_ptr<Window> window = hiddenWindow(state);
  if (!window) return;
  for (int frames = 0; !loginPageShown(); ++frames) {
    if (frames == MOST_FRAMES) return state.SkipWithError("the login page did not show");
    director().step(director().frameInterval());
    client.betweenFrames();
  }
  measureFrames(state, *window, [&client] { client.betweenFrames(); });
  std::filesystem::remove_all(folder);
}

// A scene with the arguments of the gallery, which show a sample player.
void sceneAtRest(benchmark::State& state, std::string_view route) {
  const BenchFolder data;
  const Runtime runtime;
  resources().setWritablePath(data.path());
  registerFeatures();
  director().setFrameSize({1200, 720});
  director().runScene(makeNode());
  const ViewRegistry::Entry& entry = viewRegistry().entries().at(std::string(route));
  const auto view = viewRegistry().newUIView(route);
  if (!view) return state.SkipWithError("the scene cannot be made");
  view->startWith(entry.sample());
  const std::unique_ptr<Window> window = hiddenWindow(state);
  if (!window) return;
  measureFrames(state, *window, [] {});
}

void townAtRest(benchmark::State& state) { sceneAtRest(state, HOME_SCENE.path); }
void starterMapAtRest(benchmark::State& state) { sceneAtRest(state, NEWBIE_MAP_SCENE.path); }
BENCHMARK(titleAtRest)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(townAtRest)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(starterMapAtRest)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
