// A burst of requests on the game connection and their replies, over loopback to the stand-in: the cost of framing,
// the envelope and dispatch, and how many frames the burst takes to come back.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/resources.h"
#include "base/runtime.h"
#include "base/scheduler.h"
#include "devserver/dev_server.h"
#include "frame/request.h"
#include "proto/server_info.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;
// At 60 frames a second this is ten seconds of stepped time, the limit both for connecting and for
// each burst.
constexpr int MOST_FRAMES = 60 * 10;
constexpr Uid UID = 1001;

struct Loopback : Owner {
  // The server is built first because the socket needs its port. The loop ends on connection or
  // after MOST_FRAMES, and the constructor returns either way, so the caller has to check the
  // connection itself.
  Loopback() : server({.start_time = devserver::DevServer::VIRTUAL_START_TIME}) {
    server.trustLinksAs(UID);
    socketMgr().setDefaultUid(UID);
    socketMgr().createSocket(GAME_NAME, {devserver::LOOPBACK, server.port(GAME_NAME)});
    socketMgr().registerSocketEventHandler(GAME_NAME, *this, {});
    socketMgr().connect(GAME_NAME);
    for (int frame = 0; frame < MOST_FRAMES && !socketMgr().isConnectSocket(GAME_NAME); ++frame) step();
  }

  // Both ends move only here, server first, and both are told that FRAME has passed however long
  // the step really took.
  void step() {
    server.poll(FRAME);
    scheduler().update(FRAME);
  }

  devserver::DevServer server;
};

void burstOfReplies(benchmark::State& state) {
  const Path folder = std::filesystem::temp_directory_path() / "tarvo-connection-bench";
  std::filesystem::remove_all(folder);
  const Runtime runtime;
  resources().setWritablePath(folder);
  Loopback link;
  if (!socketMgr().isConnectSocket(GAME_NAME)) return state.SkipWithError("the stand-in was not reached");

  const auto burst = static_cast<int>(state.range(0));
  int frames = 0;
  for (auto _ : state) {
    int answered = 0;
    for (int sent = 0; sent < burst; ++sent) {
      request(link, pb::CSServerInfoCmd_Time).send([&answered] { ++answered; });
    }
    // Sending is over before the first step, and the next burst waits until the last reply is
    // counted. The count restarts with each burst, so the counter reports the last one.
    for (frames = 0; answered < burst; ++frames) {
      if (frames == MOST_FRAMES) return state.SkipWithError("the replies did not all come");
      link.step();
    }
  }
  state.counters["frames"] = frames;
  // Counts replies, not bursts: 3 iterations of 100 make 300 items.
  state.SetItemsProcessed(state.iterations() * burst);
  std::filesystem::remove_all(folder);
}
BENCHMARK(burstOfReplies)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
