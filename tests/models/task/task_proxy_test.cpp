/*
 * Exercises the task proxy against the dev server: claims, listings, red dots, timed windows,
 * stale data and the brotherhood awards. Most tests call fetch() first, which brings the server's
 * time and the tasks in one batch; those about stale data leave it out on purpose. Progress is
 * granted on the server, requests are answered during settle() or run(), and results show in the
 * listings, the notification counters and the opened or floated records. Some tests replace a
 * server handler to shape or withhold a reply.
 */
#include "models/task/task_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "base/scheduler.h"
#include "devserver/player.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/building/building_proxy.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "models/task/notifications.h"
#include "proto/daily_job.h"
#include "proto/task.h"
#include "tests/models/task/task_fixture.h"

namespace tarvo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int CASTLE_1 = 50501;
constexpr int CASTLE_2 = 50502;
constexpr int FIRST_BATTLE = 60001;
constexpr int ROLL_CALL = 900001;
constexpr int UNION_EXCHANGE = 900015;
constexpr int LUNCH = 900020;  // from 11:00 to 13:00; the clock starts at noon
constexpr int SUPPER = 900021;

// Keeps the listing's order, so that tests can check sorting as well as membership.
std::vector<int> idsOf(const TaskList& list) {
  std::vector<int> ids;
  for (const TaskDataVO* task : list) ids.push_back(task->id);
  return ids;
}

using Tasks = test::TaskTest;

TEST_F(Tasks, AClaimIsPaidShowsTheSuccessorAndOutlastsARestart) {
  // Going to disk comes before the grants, so that the second restart below can bring back both
  // progress and claim.
  restartOnDisk();
  grant("building 1005 1");
  fetch();
  EXPECT_EQ(idsOf(tasks().listCanShowMainTask()).front(), CASTLE_1);
  EXPECT_THAT(idsOf(tasks().listCanShowMainTask()), Not(Contains(CASTLE_2)));
  const int wood = retrievePlayerProxy().playerWood();
  const int& changes = hear(NOTI_TASK_CHANGE);

  // Both claims are under way before either is answered. One pays and changes the tasks once, the
  // other only floats a message.
  tasks().reqGetMainTaskAward(CASTLE_1);
  tasks().reqGetMainTaskAward(FIRST_BATTLE);  // refused, and must not take the first one's place
  settle();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(floated.size(), 1U);
  EXPECT_TRUE(tasks().findTask(CASTLE_1)->isReceived() && !tasks().findTask(FIRST_BATTLE)->isDone());
  const ItemList shown = openedWith(GAIN_ITEM_LAYER).at(0).items;
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].count, 20);

  restartOnDisk();
  fetch();
  EXPECT_EQ(retrievePlayerProxy().playerWood(), wood + 20);
  EXPECT_THAT(idsOf(tasks().listCanShowMainTask()), testing::AllOf(Contains(CASTLE_2), Not(Contains(CASTLE_1))));
  // The successor already counts the castle's one level, which was granted before it was shown.
  EXPECT_EQ(tasks().findTask(CASTLE_2)->has_times, 1);
}

TEST_F(Tasks, ListingsPutTheClaimableFirst) {
  // Finishes the first battle, so that a main task is claimable beside the daily ones.
  grant("goal 6 1");
  fetch();
  const auto daily = idsOf(tasks().listDailyTask());
  EXPECT_THAT(std::vector(daily.begin(), daily.begin() + 2), ElementsAre(ROLL_CALL, LUNCH));
  // Supper is listed here although it is not open yet, behind the claimable ones; the union task
  // is left out altogether.
  EXPECT_THAT(daily, testing::AllOf(Contains(SUPPER), Not(Contains(UNION_EXCHANGE))));
  EXPECT_LT(tasks().listDailyTask(true).size(), daily.size());

  const auto all = idsOf(tasks().listAllTask());
  EXPECT_THAT(std::vector(all.begin(), all.begin() + 3), ElementsAre(FIRST_BATTLE, ROLL_CALL, LUNCH));
  // Unlike the daily listing, the combined one leaves out a timed task whose window has not
  // opened.
  EXPECT_THAT(all, Not(Contains(SUPPER)));
  // This task is claimable with a total of 0, so a total above 0 is no condition for being done.
  EXPECT_EQ(tasks().findTask(FIRST_BATTLE)->total_times, 0);
}

TEST_F(Tasks, ClaimedDailyTasksComeBackTheNextDay) {
  fetch();
  EXPECT_EQ(tasks().remindFlag(), RemindFlag::CLAIMABLE);
  tasks().reqGetDailyTaskAward(ROLL_CALL);
  tasks().reqGetDailyTimedTaskAward(LUNCH);
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 2U);
  // PENDING and not NOTHING: unfinished tasks remain after the two claims.
  EXPECT_EQ(tasks().remindFlag(), RemindFlag::PENDING);
  fetch();
  EXPECT_THAT(idsOf(tasks().listDailyTask()), testing::AllOf(Not(Contains(ROLL_CALL)), Not(Contains(LUNCH))));

  control("skip 86400");
  // Fetching also renews the server's time, so the client sees the new day. Exactly 86400 seconds
  // later it is noon again and lunch is open.
  fetch();
  EXPECT_THAT(idsOf(tasks().listDailyTask(true)), testing::IsSupersetOf({ROLL_CALL, LUNCH}));
}

TEST_F(Tasks, ATimedTaskIsOpenStrictlyWithinItsWindow) {
  // Noon plus six hours is 18:00, when supper's window begins.
  const std::int64_t supper_opens = START_TIME + 6 * 3600;
  fetch();
  // The window lasts 7200 seconds with both ends shut: closed at 0, open from 1 to 7199, closed
  // again at 7200. At 0 the task is still listed as upcoming; at 7200 it leaves the list.
  for (const auto& [offset, open, listed] :
       {std::tuple{0, false, true}, {1, true, true}, {7199, true, true}, {7200, false, false}}) {
    server.setTime(supper_opens + offset);
    // Moving the server's clock is not enough: the client judges the window by the time it has
    // asked for.
    retrieveMsgServerProxy().reqServerTime();
    settle();
    EXPECT_EQ(tasks().checkTimedDailyTask(), open) << offset;
    // The count is compared with a bool, so a task listed twice would fail as well.
    EXPECT_EQ(std::ranges::count(idsOf(tasks().listDailyTask()), SUPPER), listed) << offset;
  }
}

TEST_F(Tasks, TheRedDotIsAnnouncedWhenItOrTheTimedFlagChanges) {
  fetch();
  const int& announced = hear(NOTI_TASK_REMIND_CHANGE);
  tasks().onTick();
  // The flag is already CLAIMABLE, and timed checks are not enabled yet, so neither call announces
  // anything.
  tasks().chgTaskFlag(RemindFlag::CLAIMABLE, {}, {}, true);
  EXPECT_EQ(announced, 0);
  tasks().setCheckTimedEnabled(true);
  tasks().onTick();
  EXPECT_EQ(announced, 1);
  tasks().chgTaskFlag(RemindFlag::NOTHING, RemindFlag::NOTHING, RemindFlag::NOTHING, false);
  // Stops one tick short of the interval; the single tick after it completes the interval. Over
  // the flag change and all these ticks the count may rise by one only.
  for (int tick = 1; tick < TaskProxy::DEFAULT_TICK_OFFSET; ++tick) tasks().onTick();
  EXPECT_EQ(tasks().remindFlag(), RemindFlag::NOTHING);
  tasks().onTick();
  EXPECT_EQ(announced, 2);
}

TEST_F(Tasks, AListingAsksForStaleDailyTasksEveryThreeSeconds) {
  int fetches = 0;
  server.on(pb::CSDailyJobCmd_Fetch, [&fetches](devserver::Call& call, const auto&, auto&) {
    ++fetches;
    // Without an answer the tasks stay stale, so each later listing has a reason to ask again.
    call.leaveUnanswered();
  });
  // The listings fall at about 0, 1.1, 2.2 and 3.3 seconds. The first asks, the next two are too
  // soon, and the last is past three seconds: two fetches.
  for (int second = 0; second < 4; ++second) {
    EXPECT_THAT(tasks().listDailyTask(), IsEmpty());
    run(1.1);
  }
  EXPECT_EQ(fetches, 2);
}

// The daily reply settles its red dots first; only then do its tasks count as fetched.
TEST_F(Tasks, ADailyReplyAnnouncesItsRedDotBeforeItsTasksCountAsFetched) {
  // Records how many tasks a listener sees at the moment of each announcement. The single 0
  // expected below proves both that there was one announcement and that it came before the tasks
  // were usable.
  std::vector<std::size_t> listed_on_dot;
  facade().registerCommand(NOTI_TASK_REMIND_CHANGE, *this,
                           [&listed_on_dot] { listed_on_dot.push_back(tasks().listDailyTask().size()); });
  EXPECT_THAT(tasks().listDailyTask(), IsEmpty());
  settle();
  EXPECT_THAT(listed_on_dot, ElementsAre(0));
  EXPECT_THAT(tasks().listDailyTask(), Not(IsEmpty()));
}

TEST_F(Tasks, TheScreenWaitsBehindAPendingBatchAndOpensWithItsOwnArgument) {
  Batch batch;
  retrieveBuildingProxy().buildFetchBuilding(batch);
  // Left unsettled, so that the request to open the screen meets a batch still in flight and must
  // keep its argument until its turn.
  sendBatch(*this, std::move(batch));
  tasks().reqOpenTaskLayer({.is_map_first = true});
  settle();
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_TRUE(openedWith(TASK_LAYER).at(0).is_map_first);
  EXPECT_TRUE(tasks().dataReady());

  opened.clear();
  // The failure hits one fetch only: the screen stays shut that time, and the next request opens
  // it.
  control("fail CSTaskCmd_Fetch 1000114");
  tasks().reqOpenTaskLayer();
  settle();
  EXPECT_THAT(opened, IsEmpty());
  tasks().reqOpenTaskLayer();
  settle();
  EXPECT_EQ(opened.size(), 1U);
}

TEST_F(Tasks, ADailyReplyIsReadOnlyByTheModelThatAskedForIt) {
  fetch();
  ASSERT_THAT(idsOf(tasks().listDailyTask()), Contains(ROLL_CALL));
  // Another model of the daily family asks, and its reply would have every task claimed.
  server.on(pb::CSDailyJobCmd_Fetch, [](auto&, const auto&, pb::daily_job::FetchRsp& reply) {
    auto& state = *reply.mutable_recvinfo()->add_jobrecv();
    state.set_id(ROLL_CALL);
    state.set_flag(2);
  });
  const Owner other;
  bool answered = false;
  request(other, pb::CSDailyJobCmd_Fetch).send([&] { answered = true; });
  settle();
  EXPECT_TRUE(answered);
  // Claimed daily tasks are dropped from the listing, so the roll call would be missing had the
  // proxy taken in that reply.
  EXPECT_THAT(idsOf(tasks().listDailyTask()), Contains(ROLL_CALL));
}

TEST_F(Tasks, AnUnknownTaskIsSkipped) {
  server.on(pb::CSTaskCmd_Fetch, [](auto&, const auto&, pb::task::FetchRsp& reply) {
    // The unknown id comes first: a loop that gave up on it would never reach the castle task.
    for (const int id : {7, CASTLE_1}) {
      auto& state = *reply.mutable_recvlist()->add_recvs();
      state.set_id(id);
      state.set_flag(1);
    }
  });
  // Must exist before the fetch, since the warning is logged while the reply is read.
  const LogCapture log;
  fetch();
  EXPECT_TRUE(log.contains("unknown task 7"));
  EXPECT_TRUE(tasks().findTask(CASTLE_1)->isDone());
}

TEST_F(Tasks, BrotherhoodAwardsAreDailyAndWeekly) {
  EXPECT_FALSE(tasks().getFratRedFlag());
  tasks().reqFratInfo();
  settle();
  EXPECT_EQ(openedWith(FRAT_LAYER).size(), 1U);
  EXPECT_THAT(tasks().fratTask(FratKind::SHARE).award, Not(IsEmpty()));
  EXPECT_TRUE(tasks().getFratRedFlag());

  // Achievements are sent ahead of the awards, with no settling between, because an award needs
  // its achievement first.
  for (const FratKind kind : {FratKind::SHARE, FratKind::INVITE}) tasks().reqFratAchieve(kind);
  for (const FratKind kind : {FratKind::SHARE, FratKind::INVITE}) tasks().reqFratAward(kind);
  settle();
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 2U);
  EXPECT_FALSE(tasks().getFratRedFlag());

  control("skip 86400");
  tasks().reqFratInfo();
  settle();
  // One day on, the invitation is open again while the share stays claimed, so their periods
  // differ.
  EXPECT_EQ(tasks().fratTask(FratKind::INVITE).flag, Progress::NOT_DONE);
  EXPECT_EQ(tasks().fratTask(FratKind::SHARE).flag, Progress::CLAIMED);
}

}  // namespace
}  // namespace tarvo
