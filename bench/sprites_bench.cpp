// The engine's own work for a frame: actions, transforms and the recording of the draw list.
#include <benchmark/benchmark.h>

#include "base/runtime.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "platform/draw_list.h"

namespace tarvo {
namespace {

void movingSprites(benchmark::State& state) {
  const Runtime runtime;
  const NodePtr scene = makeNode();
  director().runScene(scene);
  // The second move undoes the first, so however many frames run, each sprite stays on the 80 by
  // 60 point path from where it was placed.
  const Action pace =
      action::repeatForever(action::sequence({action::moveBy(1, {80, 60}), action::moveBy(1, {-80, -60})}));
  for (int index = 0; index < state.range(0); ++index) {
    auto& sprite = scene->add<Sprite>("art_res/ui/coin.png");
    // The remainders wrap the places round into a field 1100 wide and 640 high: sprite 30 has 1110
    // and 1590, and so stands at 10, 310.
    sprite.setPosition(index * 37 % 1100, index * 53 % 640);
    sprite.runAction(pace);
  }

  size_t calls = 0;
  for (auto _ : state) {
    director().step(director().frameInterval());
    calls = director().draw().calls.size();
  }
  state.counters["draw_calls"] = static_cast<double>(calls);
  // A quad has four vertices.
  state.counters["quads"] = static_cast<double>(director().draw().vertices.size() / 4);
}
BENCHMARK(movingSprites)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
