/*
 * Runs one festival from the server push that starts it to the one that ends it. A push sets the
 * type, a fetch brings the tasks, and claims go to the server and change both the task's counts
 * and the bag. Single task records are also built by hand to check their counting and texts.
 * Reminders depend on what can be claimed and, for exchanges, on a switch stored in the user
 * defaults.
 */
#include "models/festival/festival_proxy.h"

#include "frame/user_default_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/festival/notifications.h"
#include "models/festival/routes.h"
#include "models/task/remind_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// Christmas (171224, type 16) with the stand-in's tasks: login days 1, 2, 3, 5 and 7 (101 to 105), recharges of 60,
// 300 and 980 in each payment family, and six exchanges of the festival's items from 401 up, the first for two of the
// first item, five times.
class Festival : public test::PlayerTest {
 protected:
  Festival() {
    // The clock is requested first. The remind proxy must exist before the festival is granted, or
    // the push that starts it would go unheard.
    retrieveMsgServerProxy().reqServerTime();
    retrieveRemindProxy();  // which hears the pushes
    grant("festival 171224");
    settle();
  }
  static ActivityFestivalProxy& festival() { return retrieveActivityFestivalProxy(); }
};

TEST_F(Festival, ThePushStartsItAndAFetchOpensItsScreenOnlyWhenTheLatestRequestAskedIt) {
  EXPECT_EQ(festival().getFestivalType(), 16) << "the push named its type";
  // Whether a reply opens the screen depends on the latest request at the time it arrives, not on
  // the request it answers. With the quiet fetch last neither reply opens it; with the opening
  // request last both do, hence 2.
  festival().reqOpenFestivalLayer();
  festival().tryFetchData();  // a quiet fetch meanwhile
  settle();
  EXPECT_TRUE(openedWith(CHRISTMAS_ACTIVITY_LAYER).empty()) << "the latest request was quiet";
  festival().tryFetchData();
  festival().reqOpenFestivalLayer();
  settle();
  EXPECT_EQ(openedWith(CHRISTMAS_ACTIVITY_LAYER).size(), 2U) << "both replies came after the opening request";
  EXPECT_EQ(festival().getCurrentActivityID(), 171224);
  EXPECT_GT(festival().getRemainTime(), 6 * 86400);

  // The first login day: the first login task is claimable once; the second is two days off.
  const FestivalTaskDataVO& first = *festival().dataByID(101);
  EXPECT_TRUE(first.isCanGet());
  EXPECT_EQ(first.value(), 1);
  EXPECT_EQ(festival().dataByID(102)->value(), 1);
  EXPECT_EQ(festival().dataByID(102)->targetValue(), 2);
  EXPECT_TRUE(festival().isHasRemindByType(FestivalTaskDataVO::LOGIN));
  festival().reqGetAward(101);
  settle();
  EXPECT_TRUE(festival().dataByID(101)->isDone());
  // Fetching again replaces the client's own view with the server's, so the task stays done only
  // if the server recorded the claim.
  festival().reqFetchData(false);
  settle();
  EXPECT_TRUE(festival().dataByID(101)->isDone()) << "the claim comes back in the mask";
  EXPECT_FALSE(festival().isHasRemindByType(FestivalTaskDataVO::LOGIN));

  // Naming the running festival again ends it.
  grant("festival 171224");
  settle();
  EXPECT_FALSE(festival().isSysOpen());
}

// The record alone, as the proxy builds it from a task's description.
TEST_F(Festival, ATaskRecordCountsItsClaimsAndListsOnlyTheSlotsThatHoldAnItem) {
  grant("item 8161 4");
  FestivalTaskDataVO exchange;
  // The items stand in four fixed slots beside their counts. The 9s belong to slots with item 0
  // and must be ignored, so 101 moves up to index 1 of the list.
  ASSERT_TRUE(exchange.initialize(
      401, {.type = FestivalTaskDataVO::EXCHANGE, .drop_num = 5, .item = {8161, 0, 101, 0}, .item_num = {2, 9, 1, 9}},
      3, 1, 0, 0, true));
  ASSERT_EQ(exchange.listExchangeItems().size(), 2U) << "slots 2 and 4 hold no item";
  EXPECT_EQ(exchange.listExchangeItems()[1].item_id, 101);
  EXPECT_FALSE(exchange.isCanGet()) << "the second item is not held";
  EXPECT_FALSE(exchange.isDone());
  EXPECT_EQ(exchange.getCanGetTimes(), 2);

  FestivalTaskDataVO login;
  login.initialize(101, {.type = FestivalTaskDataVO::LOGIN, .type_param = 5}, 0, 0, 3, 5, false);
  EXPECT_EQ(login.getTaskInfoDes(), "Progress: 3/5");
  // The record was built at 3 of 5, yet one counted completion makes it claimable, and one claim
  // uses that up.
  login.toFinishOnce();
  EXPECT_TRUE(login.isCanGet());
  login.toGetOnce();
  EXPECT_TRUE(login.isDone()) << "a row without a count is claimed once";

  FestivalTaskDataVO recharge;
  recharge.initialize(201, {.type = FestivalTaskDataVO::RECHARGE_MYCARD, .drop_num = 2}, 2, 2, 0, 0, false);
  EXPECT_TRUE(recharge.isDone());
  // The text counts what is left, not what was taken: both of the two allowed claims are gone, so
  // it reads 0/2.
  EXPECT_EQ(recharge.getTaskInfoDes(), "Maximum number of collection: 0/2");
}

TEST_F(Festival, ExchangesFollowTheHoldingsAndTheirRemindSwitches) {
  festival().reqFetchData(false);
  settle();
  const FestivalTaskDataVO* first = festival().dataByID(401);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->isCanGet());
  EXPECT_FALSE(first->isRemindEnabled()) << "an exchange is reminded only when the player says so";
  EXPECT_EQ(first->getTaskInfoDes(), "Maximum number of exchange: 5/5");
  grant("item 8161 4");
  // One exchange takes two of item 8161, so 4 are enough. Holding them makes the task claimable
  // but raises no reminder until its switch is on.
  EXPECT_TRUE(festival().dataByID(401)->isCanGet());
  EXPECT_FALSE(festival().isHasRemindByType(FestivalTaskDataVO::EXCHANGE));
  EXPECT_TRUE(festival().isHasRemind()) << "the first login day waits, reminded as every login task is";
  const int& reminds = hear(NOTI_ACTIVITY_FESTIVAL_REMIND_CHANGE);
  ASSERT_TRUE(festival().setRemindEnabled(401, true));
  // Setting the switch to the value it already has succeeds without a second notification. An id
  // that has no task, such as 9999, returns false.
  ASSERT_TRUE(festival().setRemindEnabled(401, true));
  EXPECT_EQ(reminds, 1) << "stored once";
  EXPECT_TRUE(festival().isHasRemindByType(FestivalTaskDataVO::EXCHANGE));
  // The switches are grouped under the festival's id, and each key joins the kind of task with its
  // id.
  EXPECT_EQ(retrieveUserDefaultProxy().getUserSwitches("activity_festival_171224").at("exchange_401"), true);
  EXPECT_EQ(festival().listDataByType(FestivalTaskDataVO::EXCHANGE).front()->id(), 401);
  EXPECT_FALSE(festival().setRemindEnabled(9999, true));

  festival().reqGetAward(401);
  // Both claims are sent before a reply arrives and both go through, since 2 x 2 uses exactly the
  // four items. Two of the five exchanges are gone, so the text reads 3/5.
  festival().reqGetAward(401);
  settle();
  EXPECT_EQ(festival().dataByID(401)->gotTimes(), 2);
  EXPECT_EQ(festival().dataByID(401)->getTaskInfoDes(), "Maximum number of exchange: 3/5");
  EXPECT_FALSE(festival().dataByID(401)->isCanGet()) << "the four items are spent";
}

TEST_F(Festival, ARechargePushCountsACompletionAndTheTitleKeepsTheServersWordsLiteral) {
  festival().reqFetchData(false);
  settle();
  // The task must belong to the payment family in use, so its id is chosen at run time and the
  // test holds for either.
  const int recharge =
      ActivityFestivalProxy::getCurrentRecahrgeType() == FestivalTaskDataVO::RECHARGE_MYCARD ? 301 : 201;
  EXPECT_FALSE(festival().dataByID(recharge)->isCanGet());
  // The change is handed to the proxy directly, without a server push. The recharge id counts one
  // completion, which alone makes the task claimable.
  festival().onFestivalChange(0, recharge);
  EXPECT_TRUE(festival().dataByID(recharge)->isCanGet());
  EXPECT_TRUE(festival().isSysOpen()) << "a type of 0 leaves the festival alone";
  EXPECT_EQ(festival().dataByID(recharge)->getTaskTitle(), "Recharge 60<img_30*30 s_common_icon_diamond.png><!>");
}

}  // namespace
}  // namespace tarvo
