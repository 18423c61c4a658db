/*
 * Checks that debug settings outlive the proxy object that stored them. Each test writes through
 * the shared proxy and reads through a freshly constructed one, which plays the part of a
 * restarted client. Server addresses come from the connected fixture, whose control commands
 * decide whether a server answers.
 */
#include "models/debug/debug_proxy.h"

#include "frame/flags.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo {
namespace {

using DebugSettings = test::ConnectedTest;

TEST_F(DebugSettings, ASwitchLastsAndAppliesAfterARestart) {
  retrieveDebugProxy().setGuideState(false);
  // Storing the switch leaves the running flags alone; only applyAllSetting carries it over, and
  // switches that were never stored keep their value.
  EXPECT_TRUE(flags().NEWBIER_GUIDE_ENABLE);
  DebugProxy().applyAllSetting();
  EXPECT_FALSE(flags().NEWBIER_GUIDE_ENABLE);
  EXPECT_TRUE(flags().NEWBIER_NEWBIE_MAP_ENABLE);
}

TEST_F(DebugSettings, AnAccountServerIsStoredOnlyOnceItHasAnswered) {
  const Endpoint other = endpointOf(CHATSVR_NAME);
  control("down chat");
  retrieveDebugProxy().applyAccountIP(other.host, std::to_string(other.port));
  run(5);
  EXPECT_EQ(DebugProxy().authEndpoint(), endpointOf(AUTH_NAME));

  control("up chat");
  retrieveDebugProxy().applyAccountIP(other.host, std::to_string(other.port));
  run(1);
  EXPECT_EQ(DebugProxy().authEndpoint(), other);
  EXPECT_THAT(floated, testing::ElementsAre(testing::EndsWith(" failed!"), testing::EndsWith(" success!")));
}

TEST_F(DebugSettings, TheCommandLineBeatsASavedServer) {
  const Endpoint other = endpointOf(CHATSVR_NAME);
  retrieveDebugProxy().applyAccountIP(other.host, std::to_string(other.port));
  retrieveDebugProxy().saveUpdateIP(other.host, std::to_string(other.port));
  // Time must pass here, because applyAccountIP stores the address only after the server has
  // answered.
  run(1);
  ASSERT_EQ(DebugProxy().authEndpoint(), other);
  serverConfig().auth_given = serverConfig().patch_given = true;
  EXPECT_EQ(DebugProxy().authEndpoint(), serverConfig().auth);
  EXPECT_EQ(DebugProxy().patchEndpoint(), serverConfig().patch);
}

}  // namespace
}  // namespace tarvo
