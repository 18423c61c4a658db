// The campaign map panned and zoomed as a finger would, one frame at a time, with every point, cloud and path drawn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "app/features.h"
#include "base/resources.h"
#include "base/runtime.h"
#include "bench/bench_folder.h"
#include "engine/director.h"
#include "models/map/big_map_proxy.h"
#include "platform/draw_list.h"
#include "proto/map.pb.h"
#include "views/map/big_map_scene.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

// Every point of the open area and a few beyond it, as a fetch brings them.
void fillMap() {
  TarvoProto::map::FetchRsp reply;
  for (int id = 2; id <= 19; ++id) {
    auto& point = *reply.mutable_maplist()->add_mapinfos();
    point.set_mapid(id);
    point.set_name("Keep");
    point.set_lv(id);
    point.set_refreshtime(3600);
  }
  retrieveBigMapProxy().storePoints(reply);
}

void panAndZoomTheMap(benchmark::State& state) {
  const BenchFolder data;
  const Runtime runtime;
  resources().setWritablePath(data.path());
  registerFeatures();  // the elements that the map's layout uses
  director().runScene(makeNode());
  fillMap();
  auto scene = makeNode<map::BigMapScene>();
  scene->startView();
  director().step(FRAME);
  int frame = 0;
  for (auto _ : state) {
    const double phase = frame++ * 0.05;
    scene->moveDiff({std::cos(phase) * 12, std::sin(phase) * 8});
    Node& map = scene->getContainer();
    map.setScale(0.6 + 0.3 * (1 + std::sin(phase / 3)));
    director().step(FRAME);
    benchmark::DoNotOptimize(director().draw().calls.size());
  }
}
BENCHMARK(panAndZoomTheMap)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
