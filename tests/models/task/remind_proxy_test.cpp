/*
 * Feeds red-dot messages to the remind proxy and checks what reaches the task, achievement and
 * deck proxies. Login snapshots are handed over directly, while finished tasks are produced on the
 * dev server with grant() and arrive through settle(). The counters from hear() are live
 * references, so a test takes them before the action they measure and reads them after it.
 */
#include "models/task/remind_proxy.h"

#include "frame/request.h"
#include "models/achievement/achievement_proxy.h"
#include "models/achievement/notifications.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/task/notifications.h"
#include "models/task/task_proxy.h"
#include "proto/remind.pb.h"
#include "tests/models/task/task_fixture.h"

namespace tarvo {
namespace {

constexpr int ON_THE_MARCH = 900003;  // ten hero battles a day, from level 2

class Reminders : public test::TaskTest {
 protected:
  // Touches the proxy before a test body runs; the finishing test never names it again.
  Reminders() { retrieveRemindProxy(); }
};

TEST_F(Reminders, TheLoginSnapshotSetsTheFlagsQuietly) {
  const int& task_dots = hear(NOTI_TASK_REMIND_CHANGE);
  const int& achievement_dots = hear(NOTI_ACHIEVEMENT_REMIND_CHANGE);
  pb::remind::RedTips tips;
  // A zero in one field must not mask the others: the combined flag still comes out CLAIMABLE.
  tips.set_taskflag(0);
  tips.set_dailyjobflag(1);
  tips.set_broweekflag(2);
  tips.set_brodailyflag(1);
  tips.set_achievementdonenum(3);
  retrieveRemindProxy().onLoginRedTipsData(tips);

  EXPECT_EQ(tasks().remindFlag(), RemindFlag::CLAIMABLE);
  EXPECT_TRUE(tasks().getFratRedFlag());
  EXPECT_EQ(retrieveAchievementProxy().achievementFlag(), 3);
  EXPECT_TRUE(retrieveAchievementProxy().hasDone());
  EXPECT_EQ(task_dots + achievement_dots, 0);
}

TEST_F(Reminders, FinishingATaskPushesItsKindStaleAndRed) {
  grant("level 6");
  fetch();
  tasks().reqGetDailyTaskAward(900001);  // the roll call, so that nothing else is claimable
  settle();
  // Were something claimable already, finishing the march would change no flag and the counter
  // below would stay at 0.
  ASSERT_NE(tasks().remindFlag(), RemindFlag::CLAIMABLE);
  const int& changes = hear(NOTI_TASK_CHANGE);
  const int& dots = hear(NOTI_TASK_REMIND_CHANGE);

  // 9 of the 10 battles, then the tenth: only the step that completes the task may announce.
  grant("count 22 9");
  EXPECT_EQ(dots, 0) << "not done yet";
  grant("count 22 1");
  EXPECT_EQ(dots, 1);
  EXPECT_GE(changes, 1);
  EXPECT_EQ(tasks().remindFlag(), RemindFlag::CLAIMABLE);
  EXPECT_TRUE(tasks().listDailyTask().empty()) << "stale until fetched again";
  // The empty listing above has itself asked for the stale tasks, so settling is enough to bring
  // them back.
  settle();
  EXPECT_TRUE(tasks().listDailyTask().front()->id == ON_THE_MARCH);

  grant("count 22 5");
  EXPECT_EQ(dots, 1) << "it was announced once";
}

// The cards that every player starts with never show as new.
TEST_F(Reminders, TheSnapshotsNewCardsLeaveOutTheStartingOnes) {
  constexpr int STARTING_LORD = 516;
  pb::remind::RedTips tips;
  tips.add_newcards(STARTING_LORD);
  tips.add_newcards(2);
  retrieveRemindProxy().onLoginRedTipsData(tips);
  settle();
  EXPECT_TRUE(retrieveDeckProxy().hasNewCard());

  tips.clear_newcards();
  tips.add_newcards(STARTING_LORD);
  // This snapshot names only the starting card, so the flag raised by card 2 must be gone.
  retrieveRemindProxy().onLoginRedTipsData(tips);
  settle();
  EXPECT_FALSE(retrieveDeckProxy().hasNewCard());
  EXPECT_TRUE(floated.empty()) << "the cancel request went through";
}

TEST_F(Reminders, AnUnknownTypeIsIgnored) {
  pb::remind::RemindMsg odd;
  odd.set_type(99);
  retrieveRemindProxy().remindHandle(odd);
  odd.set_type(14);  // seven-day goals, with none named
  retrieveRemindProxy().remindHandle(odd);
  EXPECT_EQ(tasks().remindFlag(), RemindFlag::NOTHING);
}

}  // namespace
}  // namespace tarvo
