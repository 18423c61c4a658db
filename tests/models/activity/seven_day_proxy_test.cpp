#include "models/activity/seven_day_proxy.h"

#include "base/calendar.h"
#include "base/log.h"
#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/seven_day_config.h"
#include "devserver/player.h"
#include "models/activity/routes.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/home/notifications.h"
#include "models/task/remind_proxy.h"
#include "proto/seven_day.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The stand-in's clock starts at noon, on the day the test's role is made.
constexpr int DAY_ONE_LOGIN = 101001;
constexpr int DAY_TWO_LOGIN = 201001;
// With the clock at noon, the next day's gift is half a day away, which is 43200 seconds for a day
// of 86400.
constexpr int HALF_A_DAY = SECONDS_PER_DAY / 2;

class SevenDay : public test::PlayerTest {
 protected:
  static SevenDayProxy& event() { return retrieveSevenDayProxy(); }

  // The server's time is asked for and settled first, so that days skipped before the call are
  // known to the client when the event's data arrives.
  void fetch(bool no_open = true) {
    retrieveMsgServerProxy().reqServerTime();
    settle();
    event().reqFetchData(no_open);
    settle();
  }
  // Moves the clock by whole days, so the time of day stays noon. A fetch has to follow before the
  // proxy can show the new day.
  void skipDays(int days) { control(fmt::format("skip {}", days * SECONDS_PER_DAY)); }
  // Gives nullopt for an id that the day does not list, so a comparison with a state fails instead
  // of reading through a null task. The day itself is read unchecked and must be one the event
  // has.
  static std::optional<TierState> stateOf(int day, int id) {
    const SevenDayTask* task = event().dataByDay(day)->find(id);
    return task ? std::optional(task->state) : std::nullopt;
  }
};

TEST_F(SevenDay, TheFirstDayOpensWithItsGiftAndTheSecondDaysGiftIsToCome) {
  fetch();
  ASSERT_TRUE(event().isActive());
  EXPECT_EQ(event().numberOpenDay(), 1);
  EXPECT_TRUE(event().dataByDay(1)->isOpen());
  EXPECT_FALSE(event().dataByDay(2)->isOpen());
  EXPECT_TRUE(event().hasCanGet());
  EXPECT_EQ(event().getLoginGiftInfoOfDay(2).state, LoginGiftState::EARLY);
  const std::optional<LoginGiftDisplay> shown = event().getDisplayLoginInfo();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->day, 2);
  EXPECT_FALSE(shown->can_get);
  // The clock goes on while the requests settle, hence the five seconds of tolerance.
  EXPECT_NEAR(static_cast<double>(shown->seconds), HALF_A_DAY, 5);

  event().reqGetReward(DAY_ONE_LOGIN);
  settle();
  EXPECT_EQ(stateOf(1, DAY_ONE_LOGIN), TierState::CLAIMED);
  // One opened layer stands for one reward paid. The count has to stay at 1 through the refusals
  // below.
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  // Every claim is sent; the server refuses what is taken, not yet open or unknown, and nothing changes.
  floated.clear();
  for (const int id : {DAY_ONE_LOGIN, DAY_TWO_LOGIN, 7}) event().reqGetReward(id);
  settle();
  EXPECT_EQ(floated.size(), 3U);
  EXPECT_EQ(stateOf(2, DAY_TWO_LOGIN), TierState::NOT_REACHED);
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);

  // The stand-in refuses what the client would not ask for, and the refusal changes nothing.
  server.on(pb::CSSevenDayCmd_Fetch, [](auto& call, const auto&, pb::seven_day::FetchRsp& reply) {
    reply.set_curweek(1);
    reply.set_createtime(call.now());
    for (const int id : {DAY_TWO_LOGIN, 7}) {
      auto& award = *reply.mutable_awardinfo()->add_award();
      award.set_id(id);
      award.set_stat(1);
    }
  });
  const LogCapture log;
  fetch();
  EXPECT_TRUE(log.contains("unknown task 7"));
  event().reqGetReward(DAY_TWO_LOGIN);
  settle();
  // The state stays as the last reply told it: a refused claim must not turn it into CLAIMED.
  EXPECT_EQ(stateOf(2, DAY_TWO_LOGIN), TierState::CLAIMABLE);
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
}

TEST_F(SevenDay, TheSecondDaysGiftOnceClaimedGivesWayToTheSeventhDays) {
  skipDays(1);
  fetch();
  EXPECT_EQ(event().numberOpenDay(), 2);
  const std::optional<LoginGiftDisplay> shown = event().getDisplayLoginInfo();
  ASSERT_TRUE(shown && shown->can_get);
  EXPECT_EQ(shown->day, 2);

  // The reference follows a running count, so it has to be taken before the claim whose
  // notification it counts.
  const int& rebuilt = hear(NOTI_HOME_BTN_UPDATE);
  event().reqGetReward(DAY_TWO_LOGIN);
  settle();
  EXPECT_EQ(rebuilt, 1);
  const std::optional<LoginGiftDisplay> next = event().getDisplayLoginInfo();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->day, 7);
  EXPECT_FALSE(next->can_get);
}

TEST_F(SevenDay, AfterItsFourCyclesTheEventIsOver) {
  // Four cycles of seven days make 28, so this lands on the first day after the event.
  skipDays(28);
  fetch(false);
  EXPECT_TRUE(event().dataReady());
  EXPECT_FALSE(event().isActive());
  EXPECT_THAT(floated, testing::Contains(tr("SEVEN_DAY_END")));
  EXPECT_FALSE(event().getDisplayLoginInfo());
  EXPECT_TRUE(openedWith(SEVEN_DAY_LAYER).empty());
}

// The stand-in reminds of a target as soon as it is reached, so that it can be claimed without another fetch.
TEST_F(SevenDay, AReachedTargetIsRemindedAtOnce) {
  constexpr int LEVEL_15 = 212003;  // day 2's third level target
  // The result is dropped: the call is there so that the remind proxy exists before the reminder
  // comes.
  retrieveRemindProxy();
  skipDays(1);
  fetch();
  ASSERT_EQ(stateOf(2, LEVEL_15), TierState::NOT_REACHED);
  grant("level 15");
  settle();
  EXPECT_EQ(stateOf(2, LEVEL_15), TierState::CLAIMABLE);
  EXPECT_TRUE(event().hasCanGet());
  event().reqGetReward(LEVEL_15);
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
}

TEST_F(SevenDay, AHeroLevelTargetReadsTheLevelAndTheCountTogether) {
  service<ConfigReader>().put(SEVEN_DAY_CONFIG,
                              {.id = 106001, .day = 1, .type = SEVEN_DAY_TYPE::HERO_LEVEL, .type_param = 305});
  // The hundreds carry the level and the rest the count. The target 305 asks for five heroes of
  // level 3: 403 has a higher level and reads as the full 5, while 302 has the same level and
  // reads as its count, 2.
  for (const auto& [progress, expected] : {std::pair{403, 5}, {302, 2}}) {
    server.on(pb::CSSevenDayCmd_Fetch, [progress](auto& call, const auto&, pb::seven_day::FetchRsp& reply) {
      reply.set_curweek(1);
      reply.set_createtime(call.now());
      auto& value = *reply.mutable_typevalueinfo()->add_typevalues();
      value.set_type(static_cast<int>(SEVEN_DAY_TYPE::HERO_LEVEL));
      value.set_curvalue(progress);
    });
    fetch();
    const SevenDayTasks* heroes = event().dataByDay(1)->listActivityByType(SEVEN_DAY_TYPE::HERO_LEVEL);
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(heroes->front().value, expected) << progress;
  }
}

}  // namespace
}  // namespace tarvo
