/*
 * Checks which text the scrolling band gets, and when, as notices and announcements arrive over
 * the chat link. The fixture enters a town scene and waits for that link; control() then makes the
 * server send, and scrolledOut() plays the band's part by calling its on_done, which moves the
 * queue on. Scene changes matter as much as messages: loading holds the queue back, and a battle
 * moves the band.
 */
#include "models/broadcast/broadcast_proxy.h"

#include <gmock/gmock.h>

#include "config/constants.h"
#include "frame/socket_mgr.h"
#include "models/activity/activity_proxy.h"
#include "models/chat/msg_center_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/screens/layer_routes.h"
#include "models/screens/managed_view.h"
#include "models/screens/ui_manager_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Carries nothing but its traits, which are what the tests vary: plain, loading or fight.
class Scene final : public ManagedView {
 public:
  explicit Scene(ViewTraits traits) : traits_(traits) {}
  const std::string& path() const override { return path_; }
  const ViewTraits& traits() const override { return traits_; }
  void setShown(bool) override {}
  void dismiss() override {}

 private:
  std::string path_ = "app.views.test.Scene";
  ViewTraits traits_;
};

BroadcastProxy& broadcasts() { return retrieveBroadcastProxy(); }

class Broadcasts : public test::PlayerTest {
 protected:
  Broadcasts() {
    enter(town_);
    retrieveMsgServerProxy().reqFetchMsgSvrInfo();
    // Notices travel over the chat connection, so a test that sent one before this point could
    // lose it.
    EXPECT_TRUE(runUntil([] { return socketMgr().isConnectSocket(CHATSVR_NAME); }));
    settle();
  }

  static void enter(Scene& scene) { retrieveUIManagerProxy().onSceneChange(scene); }

  // The texts that the band was given, in turn.
  std::vector<std::string> scrolled() const {
    std::vector<std::string> texts;
    for (const BroadcastArgs& band : openedWith(SCROLL_BROADCAST_LAYER)) texts.push_back(band.text);
    return texts;
  }
  // The band on screen has scrolled out.
  void scrolledOut() { openedWith(SCROLL_BROADCAST_LAYER).back().on_done(); }

  Scene town_{{}};
  Scene loading_{{.is_loading_scene = true}};
  Scene battle_{{.is_fight_scene = true}};
};

TEST_F(Broadcasts, NoticesScrollInTurnAndASystemOneCutsANormalOneOff) {
  control("announce 1 Maintenance at noon");
  control("broadcast 7 Brann 3");
  control("broadcast 7 Cora 5");
  settle();
  EXPECT_THAT(scrolled(), ElementsAre("Maintenance at noon"));
  scrolledOut();
  EXPECT_EQ(scrolled().size(), 2U);
  EXPECT_THAT(scrolled().back(), HasSubstr("Brann"));

  control("announce 2 Servers restart");
  // The announcement takes the band from Brann's notice at once, without a scrolledOut(). It runs
  // twice, so the five showings are Maintenance, Brann, Servers, Servers, Cora.
  settle();
  EXPECT_TRUE(broadcasts().isSystem());
  scrolledOut();
  scrolledOut();
  // Brann's notice was cut off for good; Cora's waited for both announcements.
  ASSERT_EQ(scrolled().size(), 5U);
  EXPECT_THAT(scrolled()[4], HasSubstr("Cora"));
  scrolledOut();
  EXPECT_FALSE(broadcasts().isRunning());
}

TEST_F(Broadcasts, TheyWaitThroughLoadingAndRestartInTheBattlePosition) {
  enter(loading_);
  control("broadcast 7 Brann 3");
  settle();
  EXPECT_TRUE(scrolled().empty());
  // Entering the scene starts the waiting notice by itself; no settle() is needed.
  enter(town_);
  ASSERT_EQ(scrolled().size(), 1U);
  EXPECT_FALSE(openedWith(SCROLL_BROADCAST_LAYER).back().compact);

  enter(battle_);
  ASSERT_EQ(scrolled().size(), 2U);
  // The band is given the whole text again in its new position.
  EXPECT_EQ(scrolled()[1], scrolled()[0]);
  EXPECT_TRUE(openedWith(SCROLL_BROADCAST_LAYER).back().compact);
  enter(town_);
  EXPECT_EQ(scrolled().size(), 3U);
  EXPECT_FALSE(openedWith(SCROLL_BROADCAST_LAYER).back().compact);
}

TEST_F(Broadcasts, AnAnnouncementRepeatsAsOftenAsItSaysAndALaterLoginHearsIt) {
  // A repeat count of 0 is dropped, so the next announcement is the first to show.
  control("announce 0 Never shown");
  control("announce 2 Twice");
  settle();
  EXPECT_THAT(scrolled(), ElementsAre("Twice"));
  scrolledOut();
  EXPECT_THAT(scrolled(), ElementsAre("Twice", "Twice"));
  scrolledOut();

  // The chat link comes back 5 s after it was cut, and its login brings the announcement again.
  control("cut chat");
  // Two seconds beyond the delay leave time for the new connection and its login.
  run(MsgCenterProxy::RECONNECT_DELAY + 2);
  EXPECT_THAT(scrolled(), ElementsAre("Twice", "Twice", "Twice"));
}

TEST_F(Broadcasts, AnotherPlayersQueuesGoAtLoginAndTheGrowthFundLightsUp) {
  // The loading scene keeps the notice in the queue, where waiting() can count it. Two broadcasts
  // are sent but one waits; the other is seen in the growth fund, which is open and lit.
  enter(loading_);
  control("broadcast 7 Brann 3");
  control("broadcast 15 Brann");
  settle();
  EXPECT_EQ(broadcasts().waiting(), 1U);
  const ActivityInfoVO* fund = retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_GROWING_FUND);
  ASSERT_NE(fund, nullptr);
  EXPECT_TRUE(fund->red && fund->open);
  // A different uid is enough to empty the queue.
  broadcasts().setPlayerUID(UID + 1);
  EXPECT_EQ(broadcasts().waiting(), 0U);
}

}  // namespace
}  // namespace tarvo
