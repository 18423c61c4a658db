// A cold start of the client, up to the login page, on a virtual clock: the splash pictures cost their frames but none
// of their seconds.
#include <benchmark/benchmark.h>

#include "app/client.h"
#include "models/login/routes.h"

namespace tarvo {
namespace {

constexpr int MOST_FRAMES = 60 * 30;

bool loginPageShown() {
  const Node* scene = director().runningScene();
  return scene && scene->find<Node>(LOGIN_LAYER.path);
}

void startToLoginScene(benchmark::State& state) {
  const Path folder = std::filesystem::temp_directory_path() / "tarvo-login-bench";
  int frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(folder);
    Client client({.data_dir = folder, .random_seed = 1, .virtual_clock = true});
    for (frames = 0; !loginPageShown(); ++frames) {
      if (frames == MOST_FRAMES) return state.SkipWithError("the login page did not show");
      director().step(director().frameInterval());
      client.betweenFrames();
    }
  }
  std::filesystem::remove_all(folder);
  state.counters["frames"] = frames;
}
BENCHMARK(startToLoginScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
