/*
 * Covers the activities that pay for recharging or signing in: first charge, cards, cumulative
 * recharge, the older and the newer daily recharge, login VIP and daily sign-in. A test grants
 * purchases or scripts a reply, fetches the proxy's data, claims, and checks the state, the gain
 * layers and the activity's red mark. The proxies differ in who refuses a claim: some answer with
 * an error code before anything is sent, others send it and leave the refusal to the server, which
 * then floats a message. Days are counted on the server's clock, so a skipped day takes a clock
 * fetch or a data fetch to be seen.
 */
#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_sign_info_config.h"
#include "devserver/tasks.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/cumu_charge_proxy.h"
#include "models/activity/daily_sign_proxy.h"
#include "models/activity/new_recharge_day_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/recharge_day_proxy.h"
#include "models/bag/drop_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/task/remind_proxy.h"
#include "proto/activity.h"
#include "proto/player_info.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The stand-in's first cycle of the cumulative recharge starts at 160 diamonds, then 380.
constexpr int FIRST_TIER = 160;

class RechargeActivities : public test::PlayerTest {
 protected:
  RechargeActivities() {
    // The remind proxy is brought up before the first fetch, so that reminders sent by the server
    // find it.
    retrieveRemindProxy();
    fetchTimes();
  }

  // Needed again after a grant that opens activities, since the records only learn of it from the
  // next opening times.
  void fetchTimes() {
    retrieveMsgServerProxy().reqServerTime();
    retrieveActivityProxy().reqActivityOpenTime();
    settle();
  }
  std::size_t gains() const { return openedWith(GAIN_ITEM_LAYER).size(); }
  // For known ids only, as the record is dereferenced without a check.
  static const ActivityInfoVO& record(int id) { return *retrieveActivityProxy().getActivityInfo(id); }
  // As a game login does: the stand-in's snapshot of red dots follows.
  void loginWithSnapshot() {
    login();
    // Retrieved after the login and before the snapshot is pushed, so that it is there when the
    // marks arrive.
    retrieveRemindProxy();
    server.actAs(UID, [](const devserver::Player& player) { devserver::pushLoginSnapshot(player); });
    settle();
  }
};

TEST_F(RechargeActivities, FirstChargeWaitsForARechargeAndClosesOnceCollected) {
  ActivityProxy& activity = retrieveActivityProxy();
  const std::vector<int>& shown = hear(NOTI_ACTIVITY_SHOW);
  activity.reqFetchFirst();
  settle();
  // The flag runs from 0 without a recharge through 1 when the award waits to 2 once it is
  // collected.
  EXPECT_EQ(activity.firstChargeFlag(), 0);
  EXPECT_FALSE(activity.firstChargeAward().empty());
  EXPECT_EQ(shown, std::vector{ACTIVITY_ID_FIRST_CHARGE});
  // The proxy refuses by itself: the error code is there without a settle.
  EXPECT_TRUE(activity.reqAwardFirst().is("REWARD_TIER_NOT_REACHED"));

  grant("recharge 60");
  // Passing true opens the layer when the reply comes; the plain fetch above only notified that
  // the activity is shown.
  activity.reqFetchFirst(true);
  settle();
  EXPECT_EQ(activity.firstChargeFlag(), 1);
  EXPECT_EQ(openedWith(FIRST_CHARGE_LAYER).size(), 1U);
  // Both counters start after the fetches, so they count what the collection itself sends.
  const int& collected = hear(NOTI_ACTIVITY_FIRST_CHARGE_COLLECTED);
  const int& states = hear(NOTI_ACTIVITY_STATE_CHANGE);
  ASSERT_TRUE(activity.reqAwardFirst());
  settle();
  EXPECT_EQ(gains(), 1U);
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(states, 1);
  EXPECT_EQ(activity.firstChargeFlag(), 2);
  // Collecting closes the activity as well, and a second try is refused with a code of its own.
  EXPECT_FALSE(record(ACTIVITY_ID_FIRST_CHARGE).open);
  EXPECT_TRUE(activity.reqAwardFirst().is("REWARD_TIER_CLAIMED"));

  // A card refresh after a purchase is no collection of the first charge.
  activity.reqFetchDoubleCard(true);
  settle();
  EXPECT_EQ(collected, 1);
}

// The login's marks carry the running cards, so that the month card's mark and the store's days left are right
// before the card page is fetched.
TEST_F(RechargeActivities, TheLoginTellsTheCardsDaysAndTodaysClaim) {
  grant("month_card 1");
  loginWithSnapshot();
  ActivityProxy& activity = retrieveActivityProxy();
  EXPECT_EQ(activity.cardData()[0].flag, 1);
  EXPECT_EQ(activity.getMonthCardRemainDay(), 30);
  EXPECT_EQ(activity.getYearCardRemainDay(), 0);
  // Card 1 is the first entry of cardData. The claim works from the login's data alone, as the
  // card page was not fetched.
  ASSERT_TRUE(activity.reqAwardDoubleCard(1));
  settle();
  EXPECT_EQ(gains(), 1U);

  loginWithSnapshot();
  // Read from a newly retrieved proxy, because a login lies between this and the reference taken
  // above.
  EXPECT_EQ(retrieveActivityProxy().cardData()[0].flag, 2) << "today's reward is taken";
  EXPECT_TRUE(retrieveActivityProxy().reqAwardDoubleCard(1).is("REWARD_TIER_CLAIMED"));
}

TEST_F(RechargeActivities, TheLoginTellsWhetherTheDailyRechargesWait) {
  grant("activity 8 15");
  grant("recharge 60");
  loginWithSnapshot();
  // The opening times are fetched after the snapshot, so the marks must also survive that reply.
  fetchTimes();
  EXPECT_TRUE(record(ACTIVITY_ID_RECHARGE_DAY).red) << "today's award waits";
  EXPECT_TRUE(record(ACTIVITY_ID_RECHARGE_DAY_NEW).red) << "a day recharged reaches the first tier";
}

TEST_F(RechargeActivities, CumulativeTiersFollowTheDiamondsBoughtInTheCycle) {
  ActivityCumuChargeProxy& cumu = retrieveCumuChargeProxy();
  cumu.tryFetchData();
  settle();
  ASSERT_TRUE(cumu.isReady());
  ASSERT_GE(cumu.tiers().all().size(), 2U);
  EXPECT_EQ(cumu.getDiamondCount(), 0);
  EXPECT_FALSE(cumu.isAnyAwardCanGet());
  // Checked against the fetched tiers, so the refusal comes at once and nothing is sent.
  EXPECT_TRUE(cumu.reqAward(1).is("REWARD_TIER_NOT_REACHED"));
  EXPECT_FALSE(cumu.tiers().find(1)->items.empty()) << "the drops' contents are looked up";

  grant("recharge 100");
  grant("recharge 100");
  // The purchases reach the tiers only through a new fetch.
  cumu.fetchData(false, false);
  settle();
  EXPECT_EQ(cumu.getDiamondCount(), 200);
  EXPECT_EQ(cumu.tiers().find(1)->target, FIRST_TIER);
  // 200 diamonds pass the first tier's 160 but not the second's 380, so one tier is claimable and
  // heads the list.
  EXPECT_EQ(cumu.getOrderAwardList().front()->id, 1) << "the claimable tier first";
  EXPECT_TRUE(record(ACTIVITY_ID_CUMU_CHARGE).red);

  ASSERT_TRUE(cumu.reqAward(1));
  settle();
  EXPECT_EQ(gains(), 1U);
  EXPECT_EQ(cumu.getOrderAwardList().back()->id, 1) << "the claimed tier last";
  // No other tier is reached, so the mark goes out with this claim.
  EXPECT_FALSE(record(ACTIVITY_ID_CUMU_CHARGE).red);

  // The stand-in refuses a tier twice, and leaves the marks as they were.
  server.on(pb::CSActivityCmd_CumulateRechargeFetch, [](auto&, const auto&, auto& reply) {
    auto& row = *reply.mutable_rechargetabinfo()->add_rows();
    row.set_id(1001);
    row.set_recharge_diamond(FIRST_TIER);
    row.set_drop_id(32101);
    reply.set_curcycle(1);
    // The scripted mark calls tier 1 claimable although it was already paid. That gets the claim
    // past the proxy's own check and on to the server.
    reply.set_cumulaterecharawardmark(1);
  });
  cumu.fetchData(false, false);
  settle();
  ASSERT_TRUE(cumu.reqAward(1));
  settle();
  EXPECT_EQ(gains(), 1U);
  // The refusal neither opens a gain layer nor changes the tier, which stays as the last fetch
  // told it.
  EXPECT_EQ(cumu.tiers().find(1)->state, TierState::CLAIMABLE);
}

// The tiers are the present cycle's, but the drops looked up and the unit shown come from every row.
TEST_F(RechargeActivities, CumulativeTiersAreTheCyclesWhileDropsAndUnitComeFromAllRows) {
  // Static, so that the handler below can use the constants without capturing them.
  static constexpr int NEXT_CYCLE_DROP = 32201;
  static constexpr int UNIT = 100101;
  server.on(pb::CSActivityCmd_CumulateRechargeFetch, [](auto&, const auto&, auto& reply) {
    // An id is the cycle times 1000 plus the tier, so 2001 belongs to the next cycle. It comes
    // first in the reply, so taking rows by position would go wrong.
    for (const auto& [id, drop, unit] : {std::tuple{2001, NEXT_CYCLE_DROP, UNIT}, std::tuple{1001, 32101, 0},
                                         std::tuple{1002, 32102, 0}, std::tuple{1004, 32104, 0}}) {
      auto& row = *reply.mutable_rechargetabinfo()->add_rows();
      row.set_id(id);
      row.set_recharge_diamond(FIRST_TIER);
      row.set_drop_id(drop);
      row.set_show_unit_id(unit);
    }
    reply.set_curcycle(1);
    // Two bits per tier, counted from the lowest: 01 makes tier 1 claimable and 10 makes tier 2
    // claimed. The top bit only serves to turn the number negative.
    reply.set_cumulaterecharawardmark(static_cast<std::int32_t>(0x80000000U | 0b1001U));
  });
  ActivityCumuChargeProxy& cumu = retrieveCumuChargeProxy();
  cumu.fetchData(false, false);
  settle();
  ASSERT_EQ(cumu.tiers().all().size(), 2U) << "the tiers end at the gap before 4";
  EXPECT_EQ(cumu.tiers().find(1)->state, TierState::CLAIMABLE);
  EXPECT_EQ(cumu.tiers().find(2)->state, TierState::CLAIMED) << "a negative mark reads as unsigned";
  // The drop of the 2001 row is known although that row gives no tier in cycle 1.
  EXPECT_NE(retrieveDropProxy().getDropItemsByDropId(NEXT_CYCLE_DROP), nullptr);
  // The unit stands only in the row of the next cycle; the rows of the present one carry 0.
  EXPECT_EQ(cumu.getDisplayUnitID(), UNIT);
}

TEST_F(RechargeActivities, DailyRechargeCountsTodayOnTheServerClock) {
  grant("activity 8");
  fetchTimes();
  // The server's answer of the drops' contents leaves them all out: the client's own table shows them.
  server.on(pb::CSPlayerInfoCmd_GetDrop, [](auto&, const auto&, auto&) {});
  ActivityRechargeDayProxy& daily = retrieveRechargeDayProxy();
  daily.fetchData(false);
  settle();
  ASSERT_TRUE(daily.isReady());
  EXPECT_EQ(daily.getTodayIndex(), 1);
  EXPECT_EQ(daily.getTodayAwardState(), TierState::NOT_REACHED);
  EXPECT_EQ(daily.getCumuAwardList().all().size(), 5U);
  EXPECT_TRUE(daily.isFlashTier(5));
  EXPECT_FALSE(daily.getTodayAwardDropItemList().empty());
  EXPECT_FALSE(daily.getCumuAwardList().find(1)->items.empty());

  grant("recharge 60");
  daily.fetchData(false, false);
  settle();
  // One recharge does two things: it makes today's award claimable and counts one day towards the
  // cumulative tiers.
  EXPECT_EQ(daily.getTodayAwardState(), TierState::CLAIMABLE);
  EXPECT_EQ(daily.getCumuChargeCount(), 1);
  // The tier is claimed before today's award, so that the mark can be seen to stay while one of
  // the two still waits.
  ASSERT_TRUE(daily.reqCumuAward(1));
  settle();
  EXPECT_TRUE(record(ACTIVITY_ID_RECHARGE_DAY).red) << "today's award still waits";
  ASSERT_TRUE(daily.reqTodayAward());
  settle();
  EXPECT_EQ(daily.getTodayAwardState(), TierState::CLAIMED);
  EXPECT_EQ(gains(), 2U);
  EXPECT_FALSE(record(ACTIVITY_ID_RECHARGE_DAY).red) << "today's claim takes the mark with it";

  // The day shown is the day fetched, until the next fetch counts the next day.
  control("skip 86400");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  // The clock has moved a day on, but the index keeps to the fetched day, so that the index and
  // the award states belong together.
  EXPECT_EQ(daily.getTodayIndex(), 1);
  daily.fetchData(false, false);
  settle();
  EXPECT_EQ(daily.getTodayIndex(), 2);
  EXPECT_EQ(daily.getTodayAwardState(), TierState::NOT_REACHED) << "the new day's award waits for its recharge";
  // One day has been recharged so far, so the second tier is refused by the proxy without a
  // request.
  EXPECT_TRUE(daily.reqCumuAward(2).is("REWARD_TIER_NOT_REACHED"));
}

// The newer daily recharge wants 300 diamonds a day in the stand-in's table and tells what today's purchases came to.
TEST_F(RechargeActivities, NewDailyRechargeCountsTodaysDiamondsAgainstTheDaysTarget) {
  grant("activity 15");
  fetchTimes();
  EXPECT_TRUE(record(ACTIVITY_ID_RECHARGE_DAY_NEW).open);
  NewDailyRechargeProxy& daily = retrieveNewDailyRechargeProxy();
  daily.reqFetchData(false);
  settle();
  EXPECT_EQ(daily.getTodayIndex(), 1);
  ASSERT_NE(daily.getTodayConfig(), nullptr);
  EXPECT_EQ(daily.getTodayConfig()->diamond, 300);
  EXPECT_FALSE(daily.getTodayDescript().empty());
  EXPECT_EQ(daily.getCumuAwardList().all().size(), 5U);
  EXPECT_FALSE(daily.getTodayAwardDropItemList().empty());
  // Counted from after the first fetch, so that the refused claim below has to leave it at zero.
  const int& changes = hear(NOTI_ACTIVITY_RECHARGE_DAY_NEW_CHANGE);
  floated.clear();
  daily.reqTodayAward();  // sent as it stands: the server judges the day's target
  settle();
  EXPECT_EQ(floated.size(), 1U) << "the server's refusal is shown";
  EXPECT_EQ(daily.getTodayAwardState(), TierState::NOT_REACHED);
  EXPECT_EQ(gains(), 0U);
  EXPECT_EQ(changes, 0) << "nothing changed";

  EXPECT_FALSE(record(ACTIVITY_ID_RECHARGE_DAY_NEW).red);
  grant("recharge 200");
  settle();
  // The mark comes from the server's reminder, before this proxy has fetched the purchase.
  EXPECT_TRUE(record(ACTIVITY_ID_RECHARGE_DAY_NEW).red) << "the stand-in reminds of the tier that the day reached";
  daily.reqFetchData(false);
  settle();
  EXPECT_EQ(daily.getTodayCumuRecharge(), 200);
  // The two awards have different measures: 200 of 300 diamonds is too little for today's award,
  // yet the day counts for the tiers.
  EXPECT_EQ(daily.getTodayAwardState(), TierState::NOT_REACHED) << "below the day's target";
  EXPECT_EQ(daily.getCumuChargeCount(), 1) << "a day with a recharge counts for the tiers";
  EXPECT_TRUE(record(ACTIVITY_ID_RECHARGE_DAY_NEW).red);

  grant("recharge 100");
  daily.reqFetchData(false);
  settle();
  // The day's purchases add up: 200 and 100 just meet the target of 300.
  EXPECT_EQ(daily.getTodayCumuRecharge(), 300);
  daily.reqTodayAward();
  // Sent while today's claim is still under way. Both are paid, so the replies must be matched to
  // their kinds.
  daily.reqCumuAward(1);
  settle();
  EXPECT_EQ(daily.getTodayAwardState(), TierState::CLAIMED);
  EXPECT_EQ(daily.getCumuAwardList().find(1)->state, TierState::CLAIMED);
  EXPECT_EQ(gains(), 2U);
  EXPECT_FALSE(record(ACTIVITY_ID_RECHARGE_DAY_NEW).red);
  floated.clear();
  // One day has counted so far. Unlike in the older activity the claim is sent, and the refusal
  // comes back as a floated message.
  daily.reqCumuAward(2);
  settle();
  EXPECT_EQ(floated.size(), 1U) << "a tier not reached is the server's to refuse";
  EXPECT_EQ(daily.getCumuAwardList().find(2)->state, TierState::NOT_REACHED);
  EXPECT_EQ(gains(), 2U);

  // The next day starts from nothing and is claimed as the second.
  control("skip 86400");
  retrieveMsgServerProxy().reqServerTime();
  grant("recharge 300");
  daily.reqFetchData(false);
  settle();
  EXPECT_EQ(daily.getTodayIndex(), 2);
  // 300 and not 600: the first day's purchases do not carry over, while the count of days goes on
  // to 2.
  EXPECT_EQ(daily.getTodayCumuRecharge(), 300);
  EXPECT_EQ(daily.getCumuChargeCount(), 2);
  daily.reqTodayAward();
  settle();
  EXPECT_EQ(daily.getTodayAwardState(), TierState::CLAIMED);
  // The claimed state is read back from the server here, as opposed to the one set by the claim's
  // reply.
  daily.reqFetchData(false);
  settle();
  EXPECT_EQ(daily.getTodayAwardState(), TierState::CLAIMED) << "the stand-in kept the second day's claim";
}

// Days 1, 2 and 4 carry tiers: the fourth has its tier, but takes no state from the mark, which counts days in a row.
// The reminder is told as the drops are looked up, and today stays the fetched day until the next fetch.
TEST_F(RechargeActivities, NewDailyRechargeKeepsATierPastAGapAndTheFetchedDay) {
  grant("activity 15");
  fetchTimes();
  server.on(pb::CSActivityCmd_NewDailyRechargeFetch, [](devserver::Call&, const auto&, auto& reply) {
    for (const int day : {1, 2, 3, 4}) {
      auto& row = *reply.mutable_table()->add_rows();
      row.set_id(1000 + day);
      row.set_day_drop(1);
      // A day whose drop is 0 gets no tier, which makes day 3 the gap.
      row.set_data_drop(day == 3 ? 0 : 2);
      row.set_diamond(300);
    }
    reply.set_cumulaterecharawardmark(0b01'00'01'10);  // day 1 claimed, day 2 claimable, day 4's field set
  });
  NewDailyRechargeProxy& daily = retrieveNewDailyRechargeProxy();
  std::vector<std::size_t> items_at_reminder;
  // Takes the number of today's items at the very moment of the reminder. Reading it after settle
  // would show the list already filled.
  facade().registerCommand(NOTI_ACTIVITY_CHANGE, *this, [&](int id) {
    if (id == ACTIVITY_ID_RECHARGE_DAY_NEW) items_at_reminder.push_back(daily.getTodayAwardDropItemList().size());
  });
  const int& changes = hear(NOTI_ACTIVITY_RECHARGE_DAY_NEW_CHANGE);
  daily.reqFetchData(false);
  settle();
  EXPECT_EQ(items_at_reminder, std::vector<std::size_t>{0}) << "told before the drops are in";
  EXPECT_FALSE(daily.getTodayAwardDropItemList().empty());
  ASSERT_NE(daily.getCumuAwardList().find(4), nullptr);
  EXPECT_EQ(daily.getCumuAwardList().find(1)->state, TierState::CLAIMED);
  EXPECT_EQ(daily.getCumuAwardList().find(2)->state, TierState::CLAIMABLE);
  EXPECT_EQ(daily.getCumuAwardList().find(4)->state, TierState::NOT_REACHED);
  // Counted up to the gap: days 1 and 2 have a state set, and day 4's field adds nothing.
  EXPECT_EQ(daily.getCumuChargeCount(), 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(daily.getTodayConfig()->picture_id, 5) << "a row that names no picture shows unit 5";

  EXPECT_EQ(daily.getTodayIndex(), 1);
  control("skip 86400");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  EXPECT_EQ(daily.getTodayIndex(), 1) << "until the next fetch";
}

// The reply names the claim: a day without a tier still shows what was given and refreshes the flags, and a claim
// before any fetch names the day of the clock now.
TEST_F(RechargeActivities, NewDailyRechargeClaimsFollowTheServersReply) {
  grant("activity 15");
  fetchTimes();
  // Moves to the second day without fetching the activity, so the claim has to take its day from
  // the clock.
  control("skip 86400");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  // Keeps type and day of each request in the order in which the server gets them.
  std::vector<std::pair<int, int>> sent;
  server.on(pb::CSActivityCmd_NewDailyRechargeAward,
            [&](devserver::Call&, const pb::activity::DailyRechargeAwardReq& request, auto& reply) {
              sent.emplace_back(request.type(), request.daily());
              reply.set_type(request.type());
              reply.set_daily(request.daily());
              auto& item = *reply.mutable_list()->add_iteminfo();
              item.set_id(1);
              item.set_num(10);
            });
  NewDailyRechargeProxy& daily = retrieveNewDailyRechargeProxy();
  const int& changes = hear(NOTI_ACTIVITY_RECHARGE_DAY_NEW_CHANGE);
  const std::vector<int>& news = hear(NOTI_ACTIVITY_CHANGE);
  daily.reqTodayAward();
  daily.reqCumuAward(9);
  settle();
  using pb::activity::CSActivityDailyRechargeAwardType_Cumulate;
  using pb::activity::CSActivityDailyRechargeAwardType_Daily;
  // Today's claim names day 2, and the tier claim names the 9 it was given although no such tier
  // is known.
  EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{CSActivityDailyRechargeAwardType_Daily, 2},
                                                    {CSActivityDailyRechargeAwardType_Cumulate, 9}}));
  EXPECT_EQ(gains(), 2U);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(std::ranges::count(news, ACTIVITY_ID_RECHARGE_DAY_NEW), 2);
  // Set by the reply alone, as nothing has been fetched into this proxy yet.
  EXPECT_EQ(daily.getTodayAwardState(), TierState::CLAIMED);

  daily.reqFetchData(false);
  settle();
  ASSERT_NE(daily.getTodayConfig(), nullptr);
  const int row_id = daily.getTodayConfig()->id;
  EXPECT_EQ(daily.dataCumuDayAwardByID(row_id), daily.dataCumuDayAwardByIndex(2));
  // The lookup wants the whole id: the same day under an id 1000 higher is not found, rather than
  // taken for day 2.
  EXPECT_EQ(daily.dataCumuDayAwardByID(row_id + 1000), nullptr) << "another set's row of the same day";
}

// A day that the login-VIP list does not hold is sent, and the server's refusal is what the player hears.
TEST_F(RechargeActivities, ALoginVipClaimOfADayNotListedIsTheServersToJudge) {
  floated.clear();
  // True means only that the request went out; the refusal arrives after settle.
  EXPECT_TRUE(retrieveActivityProxy().reqLoginVipAward(9999));
  settle();
  EXPECT_EQ(floated.size(), 1U);
  EXPECT_EQ(gains(), 0U);
}

// The activity's days run from its start, not from midnight: a recharge late on its first day still counts after
// midnight, while that day lasts.
TEST_F(RechargeActivities, NewDailyRechargeTodayIsTheActivitysDayNotTheCalendarsDay) {
  grant("activity 15");
  fetchTimes();
  // The first day began at noon. The second skip reaches thirteen hours into it, past midnight but
  // short of the 24 hours after which day 2 begins.
  control("skip 39600");  // 23:00, eleven hours into the first day
  grant("recharge 300");
  control("skip 7200");  // 01:00 of the next calendar day
  retrieveMsgServerProxy().reqServerTime();
  NewDailyRechargeProxy& daily = retrieveNewDailyRechargeProxy();
  daily.reqFetchData(false);
  settle();
  EXPECT_EQ(daily.getTodayIndex(), 1);
  EXPECT_EQ(daily.getTodayCumuRecharge(), 300);
  EXPECT_EQ(daily.getTodayAwardState(), TierState::CLAIMABLE);
  daily.reqTodayAward();
  settle();
  EXPECT_EQ(gains(), 1U) << "the stand-in pays the day that the client shows";
}

TEST_F(RechargeActivities, ASignInRewardOfAnUnknownItemIsFloatedAndItsDayLeftOut) {
  // Puts an item that does not exist into the row with key 10103, which is the third day's.
  service<ConfigReader>().put(DAILYSIGN_CONFIG, {.key_data = 10103, .reward_data = 999999, .reward_num = 1});
  DailySignProxy& sign = retrieveDailySignProxy();
  sign.tryFetchData();
  settle();
  EXPECT_THAT(floated, testing::Contains("!!!!!! bag item init Fail:10103"));
  const std::vector<DailySignCell>& cells = sign.getDailySignAwardList();
  ASSERT_GE(cells.size(), 3U);
  EXPECT_EQ(cells[1].day, 2);
  // With day 3 left out the cells close up, so a cell's place is no longer its day minus one.
  EXPECT_EQ(cells[2].day, 4);
}

TEST_F(RechargeActivities, SignInOncePerDayWithMilestonesAndTheMissedVipHalf) {
  DailySignProxy& sign = retrieveDailySignProxy();
  // With nothing fetched the answer is yes, so an award is not hidden merely because the data is
  // missing.
  EXPECT_TRUE(sign.isAnyAwardCanGet()) << "before anything is known";
  sign.tryFetchData();
  settle();
  ASSERT_EQ(sign.month(), 1);
  ASSERT_GE(sign.getDailySignAwardList().size(), 28U);
  EXPECT_EQ(sign.getTodayAward()->state, SignState::NOW);
  floated.clear();
  // The claim goes out and counts as sent; the refusal is seen in the one floated message and the
  // unchanged state.
  ASSERT_TRUE(sign.reqDailyMultiAward(3)) << "the server judges a milestone not reached";
  settle();
  EXPECT_EQ(floated.size(), 1U);
  EXPECT_EQ(sign.getDailyMultiSignAwardList()[0].state, SignState::LATER);

  // Day 2 is doubled from VIP 1: signed without it, its missed half waits for the level.
  for (int day = 1; day <= 3; ++day) {
    sign.reqTodayAward();
    settle();
    EXPECT_TRUE(sign.isTodayGot());
    EXPECT_EQ(sign.signsTaken(), day) << "a sign that reaches a milestone signs today too";
    floated.clear();
    sign.reqTodayAward();
    settle();
    EXPECT_EQ(floated.size(), 1U) << "the server refuses a second sign of the day";
    EXPECT_EQ(sign.signsTaken(), day);
    // The day moves on at the end of each turn, so the loop leaves the player on the fourth day
    // with three signs taken.
    control("skip 86400");
    sign.tryFetchData();
    settle();
  }
  // One layer for each of the three signs; the three refused second signs open none.
  EXPECT_EQ(gains(), 3U);
  EXPECT_EQ(sign.getDailySignAwardList()[1].state, SignState::VIP_MISSED);
  // Three signs reach the milestone of 3, the first in the list, and turn it from LATER to NOW.
  ASSERT_EQ(sign.getDailyMultiSignAwardList()[0].state, SignState::NOW);
  ASSERT_TRUE(sign.reqDailyMultiAward(3));
  settle();
  EXPECT_EQ(sign.getDailyMultiSignAwardList()[0].state, SignState::GOT);

  grant("vip 1");
  // The grant alone does not move the cells: the states are worked out anew from the VIP level,
  // without another fetch.
  sign.refreshVIPState();
  ASSERT_EQ(sign.getDailySignAwardList()[1].state, SignState::VIP_MISSED_NOW);
  // Makes the server fail the next compensation. The same claim goes through when it is repeated
  // below, so the failure serves once.
  control("fail CSActivityCmd_VIPSignCompensation 1000111");
  ASSERT_TRUE(sign.reqDailyVIPMissAward(2));
  settle();
  EXPECT_EQ(sign.getDailySignAwardList()[1].state, SignState::VIP_MISSED_NOW);
  ASSERT_TRUE(sign.reqDailyVIPMissAward(2)) << "a refusal leaves no claim pending";
  settle();
  EXPECT_EQ(sign.getDailySignAwardList()[1].state, SignState::GOT);
  EXPECT_EQ(gains(), 1U) << "only the compensation that was taken";
}

}  // namespace
}  // namespace tarvo
