#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_grow_info.h"
#include "frame/user_default_proxy.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/cumu_consume_proxy.h"
#include "models/activity/growing_fund_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/time_exchange_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/task/remind_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The stand-in's spending targets start at 200 and 500 diamonds; its first offer costs 150 for a summon, 3 times.
class SpendingActivities : public test::PlayerTest {
 protected:
  // Both steps run before each test's body: the remind proxy has to exist before reminders can
  // come, and the activities have to be open before their records are read.
  SpendingActivities() {
    retrieveRemindProxy();
    openActivities("10 11");
  }
  // Reads through the pointer unchecked, so the id has to belong to an activity that was opened.
  static const ActivityInfoVO& record(int id) { return *retrieveActivityProxy().getActivityInfo(id); }
};

TEST_F(SpendingActivities, ExchangesCountTowardSpendingAndRemindersLightTheMark) {
  grant("item 1 1000");
  ActivityCumuConsumeProxy& consume = retrieveCumuConsumeProxy();
  // Had this been counted, 500 would reach both tiers, 200 and 500. The total of 0 after the fetch
  // shows that it was not carried over either.
  consume.onDiamondChg(-500);
  EXPECT_FALSE(consume.checkHasCanGet()) << "nothing counts before the tiers are known";
  ActivityTimeExchangeProxy& exchange = retrieveTimeExchangeProxy();
  // The mark is set by hand, so that the balance change on the next line has something it could
  // wrongly put out.
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_TIME_EXCHANGE, true);
  exchange.onDiamondChg(-500);
  EXPECT_TRUE(record(ACTIVITY_ID_TIME_EXCHANGE).red) << "before the rows are known the login's mark stays";
  consume.tryFetchData();
  exchange.reqFetchData(false);
  settle();
  ASSERT_TRUE(consume.isReady());
  ASSERT_TRUE(exchange.isReady());
  EXPECT_EQ(consume.numberConsume(), 0);

  ASSERT_TRUE(exchange.setRemindEnabled(1, true));
  EXPECT_TRUE(record(ACTIVITY_ID_TIME_EXCHANGE).red) << "a reminded offer that can be afforded";
  EXPECT_EQ(retrieveUserDefaultProxy().getUserSwitches("activity_time_exchange").at("goods_1"), true);
  EXPECT_EQ(exchange.listData().front()->id, 1);

  // Both purchases go out before either is answered, and each has to count: 3 times less 2 leaves
  // 1.
  ASSERT_TRUE(exchange.reqBuy(1));
  ASSERT_TRUE(exchange.reqBuy(1));
  settle();
  EXPECT_EQ(exchange.dataByID(1)->remain_times, 1);
  // Two purchases at 150 make 300, which reaches the tier at 200 but not the one at 500. The first
  // claim below is therefore paid and the second refused.
  consume.onDiamondChg(-300);  // as the player's state tells it
  EXPECT_TRUE(consume.checkHasCanGet());
  consume.reqGetAward(1);
  settle();
  EXPECT_EQ(consume.listCumuConsumeData().back()->index, 1) << "the claimed tier last";
  floated.clear();
  consume.reqGetAward(2);  // sent as it stands: the server judges it
  settle();
  EXPECT_EQ(floated.size(), 1U) << "the server's refusal is shown";
  EXPECT_EQ(consume.listCumuConsumeData().front()->index, 2);
  EXPECT_EQ(consume.listCumuConsumeData().front()->state, TierState::NOT_REACHED);

  // A new login reads the same switch, and the stand-in counts what was spent.
  login();
  EXPECT_TRUE(retrieveTimeExchangeProxy().reqBuy(1).is("ACTIVITY_HAVE_FINISHED")) << "before the activity's times";
  // The opening times have to come first, since a purchase is refused by the client until they are
  // known.
  retrieveActivityProxy().reqActivityOpenTime();
  retrieveCumuConsumeProxy().reqFetchData(false);
  retrieveTimeExchangeProxy().reqFetchData(false);
  settle();
  // No balance change was handed over since the login, so the 300 comes from the server's own
  // count.
  EXPECT_EQ(retrieveCumuConsumeProxy().numberConsume(), 300);
  EXPECT_TRUE(retrieveTimeExchangeProxy().dataByID(1)->remind_enabled);
  // This takes the last of the three times. The 1000 granted still covers a fourth at 150, so the
  // next refusal is about the times and not the price.
  ASSERT_TRUE(retrieveTimeExchangeProxy().reqBuy(1));
  settle();
  floated.clear();
  ASSERT_TRUE(retrieveTimeExchangeProxy().reqBuy(1)) << "sent, though none is left";
  settle();
  EXPECT_EQ(floated.size(), 1U) << "the server's refusal is shown";
  EXPECT_EQ(retrieveTimeExchangeProxy().dataByID(1)->remain_times, 0);
}

TEST_F(SpendingActivities, TheFundIsBoughtFromItsVipLevelAndPaysByLevelAndBuyers) {
  ActivityGrowingFundProxy& fund = retrieveGrowingFundProxy();
  fund.reqFetchData(true);
  settle();
  ASSERT_TRUE(fund.data());
  EXPECT_FALSE(fund.data()->is_bought);
  floated.clear();
  fund.reqAward(1001);  // the server judges a claim of a fund not bought
  settle();
  EXPECT_EQ(floated.size(), 1U) << "the server's refusal is shown";
  EXPECT_TRUE(openedWith(GAIN_ITEM_LAYER).empty());
  grant("item 1 2000");
  // A true verdict means only that the request went out. The VIP level is left to the server, so
  // the fund stays unbought after settle.
  ASSERT_TRUE(fund.reqBuy());
  settle();
  EXPECT_FALSE(fund.data()->is_bought) << "the stand-in asks for VIP 3";

  grant("vip 3");
  grant("level 15");
  // The player's own purchase is counted on top of these 19 and makes 20.
  grant("fund_buyers 19");
  ASSERT_TRUE(fund.reqBuy());
  settle();
  ASSERT_TRUE(fund.data()->is_bought);
  EXPECT_EQ(fund.data()->bought_num, 20);
  EXPECT_TRUE(fund.hasFundLevelRed());
  EXPECT_TRUE(fund.hasFundReturnRed());
  EXPECT_TRUE(record(ACTIVITY_ID_GROWING_FUND).red);
  // Unlike the VIP level, a second purchase is refused by the client itself.
  EXPECT_TRUE(fund.reqBuy().is("GROWING_FUND_BOUGHT"));

  // Taken before the claims, because the list behind the reference grows as each notification
  // comes.
  const std::vector<GrowingFundUpdate>& updates = hear(NOTI_ACTIVITY_GROWING_FUND_UPDATE);
  // The player is at level 15 and 1003 asks for level 20, so four claims are sent but three are
  // paid. The second number of an update is the kind of reward: 1 for a level, 2 for the number of
  // buyers.
  for (const int id : {1001, 1002, 2001, 1003}) fund.reqAward(id);
  settle();
  EXPECT_EQ(updates, (std::vector<GrowingFundUpdate>{{1001, 1}, {1002, 1}, {2001, 2}})) << "with each reward's kind";
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 3U) << "level 20's reward is refused by the server";
  // Everything reached has been claimed, so the mark goes out until level 20 makes 1003 due.
  EXPECT_FALSE(record(ACTIVITY_ID_GROWING_FUND).red);
  grant("level 20");
  settle();
  EXPECT_TRUE(record(ACTIVITY_ID_GROWING_FUND).red) << "the stand-in reminds of a level reward reached";
  fund.reqFetchData(true);
  settle();
  EXPECT_TRUE(fund.hasGot(*configReader().read(ACTIVITY_GROW_INFO, 1002))) << "the server's masks say so";
  floated.clear();
  fund.reqAward(1002);
  settle();
  EXPECT_EQ(floated.size(), 1U) << "a second claim is the server's to refuse";
  // A refused claim sends no update, so the list keeps the three from before.
  EXPECT_EQ(updates.size(), 3U);
}

}  // namespace
}  // namespace tarvo
