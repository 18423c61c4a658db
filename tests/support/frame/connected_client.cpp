/*
 * Connects the client's services to a server that runs inside the test, and records what the
 * client asks of its screens. Nothing runs in the background here: run polls the server and then
 * updates the scheduler, frame by frame, and runUntil and settle go through it.
 */
#include "tests/support/frame/connected_client.h"

#include "base/file_text.h"
#include "base/numbers.h"
#include "base/scheduler.h"
#include "frame/facade.h"
#include "frame/socket_mgr.h"
#include "platform/http_client.h"

namespace tarvo::test {
namespace {

constexpr double FRAME = 1.0 / 60;

}  // namespace

ConnectedTest::ConnectedTest() : server({.start_time = START_TIME}) {
  serverConfig().auth = endpointOf(AUTH_NAME);
  serverConfig().patch = endpointOf(PATCH_NAME);
  serverConfig().pvp_ping_port = server.port(PVP_PING_NAME);
  serverConfig().web_root = server.webRoot();
  httpClient().finishWithinFrames([this] { server.poll(0); });

  server.trustLinksAs(UID);
  socketMgr().setDefaultUid(UID);
  connect(GAME_NAME);

  // The recorders are registered after the game connection is up, so the lists hold nothing sent
  // while it was being opened.
  facade().registerCommand(NOTI_MESSAGE_SHOW, *this, [this](const std::string& text) { floated.push_back(text); });
  facade().registerCommand(NOTI_CONFIRM_SHOW, *this, [this](const ConfirmNotice& box) { confirms.push_back(box); });
  facade().registerCommand(COMMAND_START_VIEW, *this, [this](const ViewRequest& view) { opened.push_back(view); });
  facade().registerCommand(NOTI_NET_LOADING_SHOW, *this, [this] { ++busy_reasons; });
  // Shows and hides are counted: two shows and one hide leave 1. A hide without a show leaves 0
  // rather than a negative count that would swallow the next show.
  facade().registerCommand(NOTI_NET_LOADING_HIDE, *this, [this] { busy_reasons = std::max(busy_reasons - 1, 0); });
}

void ConnectedTest::connect(std::string_view name) {
  socketMgr().createSocket(name, endpointOf(name));
  socketMgr().registerSocketEventHandler(name, *this, {});
  socketMgr().connect(name);
  EXPECT_TRUE(runUntil([name] { return socketMgr().isConnectSocket(name); }));
  server.poll(0);
}

void ConnectedTest::run(double seconds) {
  // The time is rounded to whole frames: 0.5 s gives 30, and less than half a frame gives none.
  for (int frame = roundToInt(seconds / FRAME); frame > 0; --frame) {
    server.poll(FRAME);
    scheduler().update(FRAME);
  }
}

bool ConnectedTest::runUntil(const std::function<bool()>& done) {
  // Each turn runs exactly one frame, and the limit is 600 seconds on the scheduler's clock, not
  // in real time.
  for (const double deadline = scheduler().now() + 600; !done(); run(FRAME)) {
    if (scheduler().now() > deadline) return false;
  }
  return true;
}

void ConnectedTest::control(std::string_view line) {
  const auto done = server.control(utils::splitAtAny(line, " "));
  EXPECT_TRUE(done) << line << ": " << done.error();
}

}  // namespace tarvo::test
