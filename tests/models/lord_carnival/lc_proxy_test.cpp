/*
 * Checks the carnival proxy against the fixture's server: entries are fetched, sorted, claimed,
 * exchanged and pushed, and the lists, red marks and notifications that follow are compared with
 * what the round should give. Commands through grant and control set the server's state first,
 * then a request is made, and settle() stands between the request and the checks on its reply. The
 * last case needs no server and tests the task value type alone.
 */
#include "models/lord_carnival/lc_proxy.h"

#include "config/constants.h"
#include "frame/user_default_proxy.h"
#include "models/activity/activity_proxy.h"
#include "models/bag/routes.h"
#include "models/lord_carnival/notifications.h"
#include "models/lord_carnival/routes.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The stand-in's round: seven login gifts, server tasks from level 10 and lords, today's and the round's tasks, and
// six medal exchanges from 20 medals (501 may be taken five times).
constexpr int TODAY_FIRST = 301;

class LordCarnival : public test::PlayerTest {
 protected:
  // The activity is opened and the level raised before the activity times are asked for, so each
  // case starts with both in place. Level 25 also decides which server tasks begin as claimable.
  LordCarnival() {
    grant("activity 9");
    grant("level 25");
    retrieveActivityProxy().reqActivityOpenTime();
    settle();
  }
  static LCProxy& lc() { return retrieveLCProxy(); }
  // A battle won today, which wins today's first task, and its reward claimed.
  void winAndClaimToday() {
    // The win is counted before the layer is opened, so that the fetch which the opening makes
    // already carries it.
    grant("count 6 1");
    lc().openLCLayer();
    settle();
    // A failed ASSERT leaves only this helper, and the calling test runs on. That also is why the
    // helper must return void.
    ASSERT_TRUE(lc().taskById(TODAY_FIRST)->canFetch());
    lc().reqLCAward(TODAY_FIRST);
    settle();
    ASSERT_TRUE(lc().taskById(TODAY_FIRST)->isReceived());
  }
  // Keeps the order of the list, so comparing the result checks the sorting as well as the
  // content.
  template <class Entry>
  static std::vector<int> idsOf(const std::vector<const Entry*>& entries) {
    std::vector<int> ids;
    for (const Entry* entry : entries) ids.push_back(entry->id);
    return ids;
  }
};

TEST_F(LordCarnival, TheFirstOpeningTakesEverythingAndLaterFetchesAddNoEntryTwice) {
  lc().openLCLayer();
  settle();
  ASSERT_TRUE(lc().dataReady());
  EXPECT_EQ(openedWith(LORD_CARNIVAL_LAYER).size(), 1U);
  EXPECT_EQ(lc().getActivityDisplayUnitID(), 124);
  EXPECT_EQ(lc().listLoginData().size(), 7U);
  EXPECT_EQ(lc().listExchangeData().size(), 6U);
  ASSERT_FALSE(lc().listServerTaskData().front()->award.empty()) << "the rewards come from the drops";
  // Level 25 has passed the first two levels' targets: claimable first, in table order.
  EXPECT_EQ(idsOf(lc().listServerTaskData()).front(), 201);
  EXPECT_EQ(lc().listServerTaskData()[1]->id, 202);
  EXPECT_EQ(lc().listTodayTaskData().front()->progress, 0) << "today's tasks count the day's value";
  // The length is compared with the bare prefix: a text that stopped right after it would have no
  // level filled in.
  for (const LCTaskVO* task : lc().listCycleTaskData()) {
    EXPECT_GT(task->desc.size(), std::string("Win the elite ").size()) << task->id << " names its level";
  }

  lc().reqLCFetch(true);  // as a second first fetch would
  lc().openLCLayer();
  settle();
  EXPECT_EQ(lc().listLoginData().size(), 7U);
  EXPECT_EQ(lc().listServerTaskData().size(), 8U);
  // One opening came from the start of the test, then reqLCFetch and openLCLayer brought one each:
  // 1 + 2 = 3.
  EXPECT_EQ(openedWith(LORD_CARNIVAL_LAYER).size(), 3U) << "once asked for, every fetch that comes opens it";
}

TEST_F(LordCarnival, AClaimMovesTheEntryLastAndSetsTheRecordsMark) {
  // Fetches without asking for the layer, so the red mark is known while no layer has been opened.
  lc().tryFetchData();
  settle();
  EXPECT_TRUE(openedWith(LORD_CARNIVAL_LAYER).empty());
  EXPECT_TRUE(lc().checkServerTaskRed());
  // hear() has to come before the claim, as the list it returns grows with the notifications sent
  // from then on.
  const auto& changes = hear(NOTI_ACTIVITY_LC_CHANGE);
  lc().reqLCAward(201);
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_TRUE(lc().taskById(201)->isReceived());
  EXPECT_EQ(idsOf(lc().listServerTaskData()).back(), 201);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), LC_PAGE::SERVER_TASK);
  EXPECT_EQ(retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_LOAD_CARNIVAL)->red, lc().checkRed());

  // A push names an entry that the fetch did not yet count: it can be claimed at once.
  const auto& reds = hear(NOTI_ACTIVITY_LC_RED_CHANGE);
  lc().handleArgs({999});
  EXPECT_TRUE(reds.empty()) << "an unknown id changes nothing";
  lc().handleArgs({501});
  EXPECT_EQ(reds.size(), 1U) << "an exchange's id is known too";
  lc().handleArgs({203});
  EXPECT_EQ(reds.size(), 2U);
  EXPECT_TRUE(lc().taskById(203)->canFetch());
  // Progress is still below the total, so it is the pushed state and not the count that makes the
  // task claimable.
  EXPECT_LT(lc().taskById(203)->progress, lc().taskById(203)->total);
}

TEST_F(LordCarnival, AnAffordableExchangeLightsItsPageOnlyWithItsReminder) {
  // 30 medals pay for entry 501 once at its price of 20. It is affordable from the start, yet the
  // page stays dark until its reminder is on.
  grant("item 161 30");
  lc().tryFetchData();
  settle();
  EXPECT_FALSE(lc().checkExchangeRed());
  const auto& reds = hear(NOTI_ACTIVITY_LC_RED_CHANGE);
  ASSERT_TRUE(lc().setRemindEnabled(501, true, LC_PAGE::MEDAL_EXCHANGE));
  EXPECT_TRUE(lc().checkExchangeRed());
  EXPECT_TRUE(lc().checkRed());
  EXPECT_EQ(retrieveUserDefaultProxy().getUserSwitches("activity_lord_carnival").at("task_501"), true);
  // The result tells whether the id is known, not whether something changed: the repeat returns
  // true without a second red notification, while 9999 returns false.
  ASSERT_TRUE(lc().setRemindEnabled(501, true, LC_PAGE::MEDAL_EXCHANGE));
  EXPECT_EQ(reds.size(), 1U) << "the same value again is not stored again";
  EXPECT_FALSE(lc().setRemindEnabled(9999, true, LC_PAGE::MEDAL_EXCHANGE));
  // Reminded first, then affordable, then short, then sold out.
  EXPECT_EQ(idsOf(lc().listExchangeData()), (std::vector{501, 502, 503, 504, 505, 506}));

  lc().reqLCExchange(501);
  settle();
  EXPECT_EQ(lc().exchangeById(501)->count, 1);
  EXPECT_FALSE(lc().checkExchangeRed()) << "10 medals left of the 20 it costs";
  lc().reqLCExchange(501);
  settle();
  EXPECT_EQ(lc().exchangeById(501)->count, 1) << "the stand-in refuses what the bag cannot pay";
}

// Today's tasks start again at each server day: what was claimed yesterday can be won and claimed again.
TEST_F(LordCarnival, TodaysTasksAreClaimedAgainOnTheNextDay) {
  winAndClaimToday();

  // 86400 seconds are one whole day, so the skip crosses a day change whatever the hour it starts
  // from. The layer is then opened again to fetch the new day's tasks.
  control("skip 86400");
  lc().openLCLayer();
  settle();
  EXPECT_EQ(lc().taskById(TODAY_FIRST)->progress, 0);
  EXPECT_EQ(lc().taskById(TODAY_FIRST)->state, 0) << "a new day, not yet won";
  winAndClaimToday();
}

TEST(LCTaskVO, EliteLevelsOfTheRoundCountFromTheirStartAndTextsAreCheckedFormats) {
  // For this type only the steps within the round are shown: 2005 of 2010 becomes 5 of 10. The
  // type below, 20, keeps its 2005.
  LCTaskVO elite{.carnival_type = LCTaskVO::CYCLE_TASK, .task_type = 21};
  elite.setProgress(2005);
  elite.setTotal(2010);
  EXPECT_EQ(elite.progress, 5);
  EXPECT_EQ(elite.total, 10);
  LCTaskVO normal{.carnival_type = LCTaskVO::CYCLE_TASK, .task_type = 20};
  normal.setProgress(2005);
  EXPECT_EQ(normal.progress, 2005);

  LCTaskVO level{.carnival_type = LCTaskVO::SERVER_TASK, .task_type = 2};
  // The text holds a percent sign that is no placeholder. To printf, "% o" is itself a conversion
  // and would take the 10, so only the %d may be filled in.
  level.setDesc("Reach 100% of level %d", 10);
  EXPECT_EQ(level.desc, "Reach 100% of level 10") << "a server's text is a format of data, not of code";
  // A received task stays unclaimable even with its progress above its total, here 9 of 1.
  const LCTaskVO claimed{.progress = 9, .total = 1, .state = 2};
  EXPECT_TRUE(claimed.isReceived());
  EXPECT_FALSE(claimed.canFetch());
  const LCTaskVO pushed{.progress = 0, .total = 1, .state = 1};
  EXPECT_TRUE(pushed.canFetch());
}

}  // namespace
}  // namespace tarvo
