/*
 * Tests two activities whose rewards are claimed one by one: gifts earned by recharging and the
 * treasure feast's tiers earned by draws. Both follow one path: a fetch fills the proxy's list, a
 * claim is sent by award id, and the reply opens the gain layer, updates the entry, re-sorts the
 * list and refreshes the activity's red mark. That mark lives in the activity proxy, apart from
 * the lists, so the tests check the two separately. Some tests play against the test server's own
 * rules, others replace its replies to reach orders and claims it would not produce.
 */
#include <gmock/gmock.h>

#include "config/constants.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/recharge_special_gift_proxy.h"
#include "models/activity/tf_proxy.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/task/remind_proxy.h"
#include "models/treasure/treasure_proxy.h"
#include "proto/activity.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using ::testing::ElementsAre;

class DrawAndGiftActivities : public test::PlayerTest {
 protected:
  DrawAndGiftActivities() {
    retrieveRemindProxy();
    // Both activities must be running before a test fetches from them or reads their marks.
    openActivities("13 14");
  }

  // The id must be one that the activity proxy knows, since the record is dereferenced unchecked.
  static bool red(int id) { return retrieveActivityProxy().getActivityInfo(id)->red; }
  std::size_t gains() const { return openedWith(GAIN_ITEM_LAYER).size(); }

  // Each gift's id with the claims it has waiting, in the page's order.
  static std::vector<std::pair<int, int>> waiting() {
    std::vector<std::pair<int, int>> listed;
    for (const auto* gift : retrieveRechargeSpecialGiftProxy().listRechargeSpecialGiftData()) {
      listed.emplace_back(gift->config.welfare_recharge, gift->can_get_times);
    }
    return listed;
  }

  // Every claim answered as its own, giving ten of the first item.
  template <typename Reply>
  static void giveTen(Reply& reply, int award_id) {
    // The proxies take the claimed id from the reply and not from their own request, so it has to
    // be sent back.
    reply.set_awardid(award_id);
    auto& item = *reply.mutable_list()->add_iteminfo();
    item.set_id(1);
    item.set_num(10);
  }

  static std::vector<int> ids() {
    std::vector<int> listed;
    for (const auto* gift : retrieveRechargeSpecialGiftProxy().listRechargeSpecialGiftData())
      listed.push_back(gift->id);
    return listed;
  }

  static std::vector<int> places() {
    std::vector<int> listed;
    // An award id ends in its tier's place: 1001 is place 1 and 1006 is place 6.
    for (const TFDataVO* tier : retrieveTFProxy().listData()) listed.push_back(tier->award_id % 1000);
    return listed;
  }
};

TEST_F(DrawAndGiftActivities, ARechargeEarnsOneClaimOfTheRichestGiftItReaches) {
  RechargeSpecialGiftProxy& gifts = retrieveRechargeSpecialGiftProxy();
  const std::vector<int>& shown = hear(NOTI_ACTIVITY_SHOW);
  ASSERT_TRUE(gifts.reqFetchData());
  settle();
  // Hearing the show notification here and not after the later fetch with false tells the two
  // kinds of fetch apart.
  EXPECT_THAT(shown, ElementsAre(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT));
  EXPECT_THAT(waiting(), ElementsAre(std::pair{300, 0}, std::pair{980, 0}, std::pair{1980, 0}, std::pair{3280, 0},
                                     std::pair{6480, 0}));
  EXPECT_FALSE(gifts.dataRechareSpecialGiftByID(1001)->drop_items.empty()) << "the drops' contents are looked up";
  EXPECT_FALSE(red(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT));

  // The reminder raises the mark at once and asks an open page to fetch again, quietly.
  const int& done = hear(NOTI_ACTIVITY_RSG_DONE);
  const int& quiet = hear(NOTI_ACTIVITY_RSG_FETCH);
  // 1000 reaches the gifts at 300 and 980 but earns one claim of the richer, 980. The recharge of
  // 300 then earns the claim of the smallest gift.
  grant("recharge 1000");
  grant("recharge 300");
  settle();
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(red(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT));
  gifts.reqFetchData(false);
  settle();
  // One quiet request for two reminders: the count is 1 although done counted both.
  EXPECT_EQ(quiet, 1);
  EXPECT_EQ(shown.size(), 1U);
  EXPECT_THAT(waiting(), ElementsAre(std::pair{300, 1}, std::pair{980, 1}, std::pair{1980, 0}, std::pair{3280, 0},
                                     std::pair{6480, 0}));

  const std::vector<int>& claimed = hear(NOTI_ACTIVITY_RSG_CHANGE);
  gifts.reqGetAward(1002);
  settle();
  EXPECT_THAT(claimed, ElementsAre(1002));
  EXPECT_EQ(gains(), 1U);
  // The gift had one claim waiting, so taking it leaves nothing to get, though its limit is not
  // said to be reached.
  const RechargeSpecialGiftDataVO& gift = *gifts.dataRechareSpecialGiftByID(1002);
  EXPECT_EQ(gift.got_times, 1);
  EXPECT_FALSE(gift.isCanGet());
  EXPECT_TRUE(red(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT)) << "the 300 gift still waits";

  // A second claim of the same gift is refused and changes nothing.
  gifts.reqGetAward(1002);
  settle();
  EXPECT_EQ(gains(), 1U);
  EXPECT_EQ(gifts.dataRechareSpecialGiftByID(1002)->got_times, 1);
  gifts.reqGetAward(1001);
  settle();
  // Gift 1001 held the last waiting claim, and taking it puts the mark out.
  EXPECT_FALSE(red(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT));
}

TEST_F(DrawAndGiftActivities, AGiftIsDoneOnceItsClaimsReachTheLimit) {
  RechargeSpecialGiftProxy& gifts = retrieveRechargeSpecialGiftProxy();
  // Six recharges against a limit of five, so the sixth earns nothing.
  for (int times = 0; times < 6; ++times) grant("recharge 300");
  gifts.reqFetchData(false);
  settle();
  EXPECT_EQ(gifts.dataRechareSpecialGiftByID(1001)->can_get_times, 5) << "earned at most up to the limit";
  // The five claims are sent without settling in between, so a claim still under way must not
  // block the next one.
  for (int times = 0; times < 5; ++times) gifts.reqGetAward(1001);
  settle();
  const RechargeSpecialGiftDataVO& gift = *gifts.dataRechareSpecialGiftByID(1001);
  EXPECT_TRUE(gift.isDone());
  EXPECT_FALSE(gift.isCanGet());
  // With five claims made the gift is done, and it moves from the front of the page, where the
  // cheapest gift stood, to the end.
  EXPECT_EQ(waiting().back(), std::pair(300, 0)) << "a gift that is done comes last";
}

// Gifts as the server lists them, counts of a gift it does not list and one without an id; a claim the server answers
// for a gift the page does not hold still shows what it gave and refreshes the mark.
TEST_F(DrawAndGiftActivities, GiftsSortByWhatWaitsAndAnyAnsweredClaimIsShown) {
  server.on(pb::CSActivityCmd_OnRechargeWelfareFetch, [](devserver::Call&, const auto&, auto& reply) {
    // id, claims made, claims earned, limit
    for (const auto& [id, got, can, limit] :
         {std::tuple{3, 0, 1, 2}, {1, 0, 0, 2}, {2, 2, 0, 2}, {4, 2, 1, 3}, {0, 0, 1, 1}}) {
      auto& gift = *reply.add_awarditems();
      gift.set_awardid(id);
      gift.set_welfarerecharge(100 * id);
      gift.set_welfarelimited(limit);
      gift.set_dropid(1);
      auto& counts = *reply.add_items();
      counts.set_id(id);
      counts.set_hadgottimes(got);
      counts.set_cangettimes(can);
    }
    // Counts alone do not make a gift: 9 appears here but not in the list below.
    reply.add_items()->set_id(9);
  });
  server.on(pb::CSActivityCmd_OnRechargeWelfareAward,
            [](devserver::Call&, const auto& request, auto& reply) { giveTen(reply, request.awardid()); });
  RechargeSpecialGiftProxy& gifts = retrieveRechargeSpecialGiftProxy();
  gifts.reqFetchData(false);
  settle();
  // Sent as 3, 1, 2, 4, so the order of the page is the proxy's own sorting.
  EXPECT_THAT(ids(), ElementsAre(3, 4, 1, 2)) << "claimable, then not done, then done, each by id";
  EXPECT_TRUE(red(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT));

  const std::vector<int>& claimed = hear(NOTI_ACTIVITY_RSG_CHANGE);
  gifts.reqGetAward(4);
  settle();
  const RechargeSpecialGiftDataVO& fourth = *gifts.dataRechareSpecialGiftByID(4);
  // The claim moves one from waiting to made: 2 and 1 become 3 and 0, and 3 is the gift's limit.
  EXPECT_EQ(std::pair(fourth.got_times, fourth.can_get_times), std::pair(3, 0));
  EXPECT_TRUE(fourth.isDone());
  EXPECT_TRUE(red(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT)) << "the third still waits";
  gifts.reqGetAward(3);
  settle();
  EXPECT_FALSE(red(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT));
  // Registered only now, so that the news holds what the claim of gift 7 causes and not the two
  // claims before it.
  const std::vector<int>& news = hear(NOTI_ACTIVITY_CHANGE);
  gifts.reqGetAward(7);
  settle();
  EXPECT_THAT(claimed, ElementsAre(4, 3, 7));
  EXPECT_THAT(news, ElementsAre(ACTIVITY_ID_RECHARGE_SPECIAL_GIFT));
  // Three gain layers for the claims of 4, 3 and 7, though 7 has no entry to update.
  EXPECT_EQ(gains(), 3U);
}

// Place n is read from bit n of the flags: 6 is 110 in binary, so places 1 and 2 are received and
// 3 is not.
TEST(TreasureFeastFlags, TierPlacesCountFromTheSecondBit) {
  EXPECT_THAT((std::vector{tierReceived(6, 1), tierReceived(6, 2), tierReceived(6, 3)}),
              ElementsAre(true, true, false));
  EXPECT_FALSE(tierReceived(1, 0)) << "bit 0 belongs to no tier";
  // The smallest 32-bit integer has only its top bit set, which is place 31.
  EXPECT_TRUE(tierReceived(std::numeric_limits<std::int32_t>::min(), 31)) << "read as unsigned";
  // Even with every bit set place 32 is not received: the flags hold 32 bits, and shifting by 32
  // would be undefined.
  EXPECT_FALSE(tierReceived(-1, 32));
}

TEST_F(DrawAndGiftActivities, TreasureDrawsReachTheFeastsTiers) {
  TFProxy& feast = retrieveTFProxy();
  grant("level 17");
  grant("item 1 2000");
  feast.reqFetchData();
  settle();
  ASSERT_TRUE(feast.isReady());
  EXPECT_THAT(places(), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(feast.finalData()->award_id % 1000, 6) << "the grand reward is the last tier";
  EXPECT_FALSE(feast.isRed());

  // Draws made elsewhere reach the tiers only with the next fetch; those told to an open page count at once.
  retrieveTreasureProxy().reqAstrology(TreasureDraw::FIVE_FOR_DIAMONDS);
  retrieveTreasureProxy().reqAstrology(TreasureDraw::FREE);
  settle();
  EXPECT_EQ(feast.listData().front()->progress, 0);
  EXPECT_TRUE(red(ACTIVITY_ID_TREASURE_FEAST)) << "the stand-in's reminder";
  const int& changes = hear(NOTI_ACTIVITY_TF_CHANGE);
  // Adding nothing sends no change, so an open page is not redrawn for it.
  feast.addDrawCount(0);
  EXPECT_EQ(changes, 0);
  feast.addDrawCount(5);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(feast.isRed());
  EXPECT_THAT(places(), ElementsAre(1, 2, 3, 4, 5, 6));
  feast.reqFetchData();
  settle();
  // The server's total replaces the local count: 6, and not 5 told by hand plus 6 fetched.
  EXPECT_EQ(feast.listData().front()->progress, 6);

  feast.reqAward(1001);
  settle();
  EXPECT_EQ(gains(), 1U);
  // A received tier drops to the end at once, before another fetch.
  EXPECT_THAT(places(), ElementsAre(2, 3, 4, 5, 6, 1));
  // The six draws reached only the first tier, so its claim leaves nothing waiting.
  EXPECT_FALSE(red(ACTIVITY_ID_TREASURE_FEAST));
  feast.reqAward(1002);  // not reached: refused
  settle();
  EXPECT_EQ(gains(), 1U);
  // Fetching again proves that the received state comes from the server and not only from the
  // local claim.
  feast.reqFetchData();
  settle();
  EXPECT_TRUE(feast.listData().back()->isReceived()) << "the server keeps the received tier";
}

// Places 1 and 4 received, 2 reached and 3 short of its draws. The fetch leaves the mark to the claims and draws; a
// claim answered for a place that holds no tier still shows what it gave and sets the mark.
TEST_F(DrawAndGiftActivities, TheFeastListsWhatWaitsThenWhatIsShortThenTheReceived) {
  server.on(pb::CSActivityCmd_OnTreasureFeastFetch, [](devserver::Call&, const auto&, auto& reply) {
    reply.set_boughtnum(10);
    // Bits 1 and 4 are set, for the received places 1 and 4. With 10 draws made, tier 2 is just
    // reached and tier 3 lacks 10.
    reply.set_awardinfo(0b1'0010);
    for (const auto& [id, draws] : {std::pair{1001, 5}, {1002, 10}, {1003, 20}, {1004, 5}}) {
      auto& tier = *reply.add_awarditems();
      tier.set_awardid(id);
      tier.set_extractnum(draws);
      tier.set_dropid(1);
    }
  });
  server.on(pb::CSActivityCmd_OnTreasureFeastAward,
            [](devserver::Call&, const auto& request, auto& reply) { giveTen(reply, request.awardid()); });
  // The mark is put out by hand first, so that a fetch which touched it would show.
  retrieveActivityProxy().setActivityInfo(ACTIVITY_ID_TREASURE_FEAST, false, true);
  TFProxy& feast = retrieveTFProxy();
  feast.reqFetchData();
  settle();
  // Among the received, the higher place comes first: 4 before 1, and below 4, 2, 1 once place 2
  // is claimed.
  EXPECT_THAT(places(), ElementsAre(2, 3, 4, 1));
  EXPECT_TRUE(feast.isRed());
  EXPECT_FALSE(red(ACTIVITY_ID_TREASURE_FEAST)) << "the fetch leaves the mark as it was";

  const int& changes = hear(NOTI_ACTIVITY_TF_CHANGE);
  feast.reqAward(1009);
  settle();
  EXPECT_EQ(gains(), 1U);
  EXPECT_EQ(changes, 0) << "no tier at place 9";
  // The answered claim works the mark out anew from the tiers, and place 2 still waits.
  EXPECT_TRUE(red(ACTIVITY_ID_TREASURE_FEAST));
  feast.reqAward(1002);
  settle();
  EXPECT_EQ(changes, 1);
  EXPECT_THAT(places(), ElementsAre(3, 4, 2, 1));
  // Place 3 is short of its draws and the rest are received, so the mark goes out.
  EXPECT_FALSE(red(ACTIVITY_ID_TREASURE_FEAST));
}

}  // namespace
}  // namespace tarvo
