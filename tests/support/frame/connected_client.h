// A client without screens, talking to a stand-in over real sockets on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "devserver/dev_server.h"
#include "frame/prompts.h"
#include "frame/server_config.h"

namespace tarvo::test {

// A test starts with the game connection open and the player UID signed in:
//   retrieveBagProxy().reqUse(101, 1);
//   settle();
//   EXPECT_THAT(floated, ElementsAre("Not enough"));
class ConnectedTest : public testing::Test, public Owner {
 protected:
  static constexpr Uid UID = 1001;
  static constexpr std::int64_t START_TIME = devserver::DevServer::VIRTUAL_START_TIME;

  ConnectedTest();

  // Opens a further connection, signed in as UID.
  void connect(std::string_view name);
  Endpoint endpointOf(std::string_view name) const { return {devserver::LOOPBACK, server.port(name)}; }

  // Runs frames of 1/60 s.
  void run(double seconds);
  // False when ten virtual minutes were not enough.
  bool runUntil(const std::function<bool()>& done);
  // Long enough for a chain of several requests and their replies.
  void settle() { run(0.5); }

  // Gives the stand-in a line of control words, such as "grant item 101 5"; fails the test if it refuses.
  void control(std::string_view line);

  devserver::DevServer server;

  // What the models have asked of the screens.
  std::vector<std::string> floated;
  std::vector<ConfirmNotice> confirms;
  std::vector<ViewRequest> opened;
  int busy_reasons = 0;
};

}  // namespace tarvo::test
