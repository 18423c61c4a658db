/*
 * Checks how activity records are built from the server's opening times and the login's red dots,
 * and what the menu and its marks make of them. Tests script a reply through report or use the
 * test server's own schedule through fetch, which also brings in the server clock. Records outlive
 * a fetch, so what one report sets is still there when a later one leaves it out. The closed beta
 * tests need no reply of opening times: they move the server clock and ask whether the window is
 * open.
 */
#include "models/activity/activity_proxy.h"

#include "base/log.h"
#include "config/constants.h"
#include "devserver/player.h"
#include "models/activity/clossed_beta_test_proxy.h"
#include "models/activity/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "proto/activity.h"
#include "tests/support/frame/recording_phone.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Activities : public test::PlayerTest {
 protected:
  struct Entry {
    int id = 0;
    int time = 0;
    int show = 0;
    int forever = 0;
    // An entry that says nothing else is in its first cycle, while its other fields stay zero.
    int cycle = 1;
  };

  static ActivityProxy& activities() { return retrieveActivityProxy(); }
  // Only for ids that the proxy knows: an unknown id has a null record, which this would
  // dereference.
  static const ActivityInfoVO& info(int id) { return *activities().getActivityInfo(id); }

  void fetch() {
    retrieveMsgServerProxy().reqServerTime();
    activities().reqActivityOpenTime();
    // The request itself clears the ready state, so even a second fetch is not ready until its
    // reply is handled.
    EXPECT_FALSE(activities().dataReady());
    settle();
    EXPECT_TRUE(activities().dataReady());
  }

  void report(std::vector<Entry> entries) {
    // The handler keeps its own copy of the entries, because the parameter is gone once report
    // returns.
    server.on(pb::CSActivityCmd_OpenTime, [entries](auto&, const auto&, pb::activity::OpenTimeRsp& reply) {
      for (const Entry& entry : entries) {
        auto& sent = *reply.mutable_activityinfo()->add_activities();
        sent.set_id(entry.id);
        sent.set_time(entry.time);
        sent.set_show(entry.show);
        sent.set_forever(entry.forever);
        sent.set_cycle(entry.cycle);
      }
    });
    fetch();
  }
};

TEST_F(Activities, OpeningTimesSayWhatIsShownAndWhatIsOver) {
  const LogCapture log;
  // A time of -1 means over. Activity 6 is closed by it, while 8 stays open because show still
  // gives it 60. The unknown id 99 is logged and the entries after it still apply.
  report({{.id = 99}, {.id = 6, .time = -1}, {.id = 8, .time = -1, .show = 60}, {.id = 1, .time = 50}});
  EXPECT_TRUE(log.contains("Error activity id 99"));
  EXPECT_TRUE(!info(6).open && info(6).is_outdate);
  EXPECT_TRUE(info(8).open && info(8).is_outdate && info(8).is_new);
  EXPECT_FALSE(info(ACTIVITY_ID_FIRST_CHARGE).open) << "it follows the red dots";
  activities().setActivityInfo(8, true);
  EXPECT_EQ(activities().getSortedData().size(), 1U);
  // Activity 8 is over though still shown, so its red dot does not light the menu's mark.
  EXPECT_FALSE(activities().getActivityRed() || activities().getActivityNew());

  report({{.id = 2, .time = -1, .forever = 1, .cycle = 5}, {.id = 13, .time = 100000}});
  EXPECT_TRUE(info(2).open && !info(2).is_outdate);
  EXPECT_EQ(info(2).timeRemain(), 0);
  // The cycle of 5 that was sent is not taken over for an activity that runs forever.
  EXPECT_EQ(info(2).cycle, 1);
  const TimeStamp reported_at = serverNow();
  control("skip 30");
  report({});
  // The empty report leaves activity 13 as it was, so its time left shrinks only by the seconds
  // gone by on the server clock.
  EXPECT_EQ(info(13).timeRemain(), 100000 - (serverNow() - reported_at));
  // The opening time is worked back from the time left: with 100000 of 345600 seconds remaining,
  // it opened 245600 seconds before the report.
  EXPECT_EQ(info(13).getOpenTime(), reported_at - (345600 - 100000));
}

TEST_F(Activities, ThoseWithAButtonOfTheirOwnStayOutOfTheMenu) {
  report({{.id = 10, .time = 9}, {.id = 18, .time = 9}});
  activities().setActivityInfo(ACTIVITY_ID_CUMU_CONSUME, true);
  EXPECT_TRUE(info(ACTIVITY_ID_SPRING_RED_ENVELOPES).red);
  EXPECT_FALSE(activities().getActivityRed());
  report({{.id = 4, .time = 9}, {.id = 6, .time = 9}, {.id = 15, .time = 9}});
  // Activity 18 comes from the first report, which the second does not repeat. Activities 4, 10
  // and 15 are left out of the list.
  EXPECT_THAT(activities().listDisplayIconActivitys(), ElementsAre(6, 18));
}

TEST_F(Activities, OneIsNewUntilSeenAndAgainInItsNextCycle) {
  constexpr int ID = ACTIVITY_ID_CUMU_CHARGE;
  fetch();
  const auto& changed = hear(NOTI_ACTIVITY_CHANGE);
  EXPECT_TRUE(info(ID).open);
  EXPECT_TRUE(activities().removeActivityNewRemindeByID(ID));
  EXPECT_FALSE(activities().removeActivityNewRemindeByID(ID));
  // Only the first removal notifies; the second finds nothing to remove and returns false.
  EXPECT_THAT(changed, ElementsAre(ID));

  control("skip 604800");
  login();
  fetch();
  EXPECT_FALSE(info(ID).is_new || info(ID).open);
  control("skip 604800");
  fetch();
  EXPECT_TRUE(info(ID).is_new && info(ID).open);
  // One week on the activity is closed, and two weeks on it is open again as cycle 2, which makes
  // it new once more.
  EXPECT_EQ(info(ID).cycle, 2);
}

TEST_F(Activities, TheLoginsRedDotsSetFlagsAndCards) {
  // Each row is an id and its state, and a card's row adds the days left: 2001 fills the first
  // card with 12 and has no activity record.
  activities().handleActivityArgs({{1, 0}, {6, 1}, {8, 2}, {2001, 2, 12}});
  EXPECT_TRUE(info(1).open && info(1).red && info(6).red && !info(8).red);
  EXPECT_EQ(activities().cardData()[0].remain, 12);
  EXPECT_EQ(activities().getActivityInfo(2001), nullptr);
  EXPECT_TRUE(info(ACTIVITY_ID_MONTH_CARD).red);

  activities().handleActivityArgs({{1, 2}, {2002, 2}, {2003, 2}});
  // The month card's mark goes out only now that 2002 and 2003 stand at 2 as well as 2001.
  EXPECT_FALSE(info(1).open || info(1).red || info(ACTIVITY_ID_MONTH_CARD).red);
}

TEST_F(Activities, OnlyTheRequestThatAskedForItOpensTheScreen) {
  activities().reqActivity(true, ACTIVITY_ID_MONTH_CARD);
  // Both requests are under way before settle, so the plain one could open a second screen or
  // replace the id asked for.
  activities().reqActivityOpenTime();
  settle();
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_EQ(openedWith(ACTIVITY_LAYER).at(0).activity_id, ACTIVITY_ID_MONTH_CARD);
}

class ClosedBeta : public test::ConnectedTest {
 protected:
  bool isOpenAt(std::int64_t since_opening) {
    server.setTime(1524016800 + since_opening);
    // The client judges the window by its own copy of the server time, so the moved clock must be
    // fetched and settled before asking.
    retrieveMsgServerProxy().reqServerTime();
    settle();
    return retrieveClossedBetaTestProxy().isActivityOpen();
  }
};

TEST_F(ClosedBeta, ItsChannelSeesItThroughoutItsWindow) {
  test::useEdition("000000700");
  EXPECT_FALSE(isOpenAt(-1));
  EXPECT_FALSE(isOpenAt(604801));
  EXPECT_TRUE(isOpenAt(604800));
  // Both ends of the window count as open. Offset 0 comes last because the icon list below is read
  // at the time set last.
  EXPECT_TRUE(isOpenAt(0));
  EXPECT_THAT(retrieveActivityProxy().listDisplayIconActivitys(), Contains(ACTIVITY_ID_CLOSSED_BETA_TEST));
}

TEST_F(ClosedBeta, OtherChannelsNeverDo) { EXPECT_FALSE(isOpenAt(100)); }

}  // namespace
}  // namespace tarvo
