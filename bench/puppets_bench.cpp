// A battle's worth of figures: animating them and recording their drawing.
#include <benchmark/benchmark.h>

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/tables/unit_info_config.h"
#include "engine/director.h"
#include "platform/draw_list.h"
#include "ui/puppets/effects.h"

namespace tarvo {
namespace {

constexpr size_t FIGURES = 40;

void fortyPuppetsAFrame(benchmark::State& state) {
  const Runtime runtime;
  const NodePtr scene = makeNode();
  director().runScene(scene);
  std::vector<std::pair<PuppetPtr, std::string>> figures;
  for (const UnitInfoRow& row : configReader().rows(UNIT_INFO_CONFIG)) {
    // Once FIGURES puppets are placed the remaining rows yield null and are skipped. A row without
    // the walking clip takes no place in the grid.
    const PuppetPtr puppet = figures.size() < FIGURES ? utils::createUnitPuppet(row) : nullptr;
    if (!puppet || !puppet->hasClip(row.res_name + "_walk_left")) continue;
    // Ten to a row, by integer division: with 23 already placed, the next goes to x = 100 + 3 *
    // 110 = 430 and y = 100 + 2 * 140 = 380.
    puppet->setPosition(100 + figures.size() % 10 * 110.0, 100 + figures.size() / 10 * 140.0);
    puppet->setLoop(true);
    puppet->setAction(row.res_name + "_walk_left");
    puppet->play();
    scene->addChild(puppet);
    figures.emplace_back(puppet, row.res_name);
  }

  // One figure changes its action in every frame.
  size_t frame = 0;
  for (auto _ : state) {
    const auto& [puppet, name] = figures[++frame % figures.size()];
    // The quotient counts full rounds, so a figure gets the other action on each visit. With 40
    // figures, frames 1 to 39 set idle, 40 to 79 walking, and 80 starts idle again.
    puppet->setAction(name + (frame / figures.size() % 2 ? "_walk_up_right" : "_idle_down_left"));
    puppet->play();
    director().advance(1.0 / 60);
    benchmark::DoNotOptimize(director().draw().vertices.size());
  }
  state.counters["figures"] = static_cast<double>(figures.size());
}
BENCHMARK(fortyPuppetsAFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
