/*
 * Follows the chain of online gifts from its opening level to its end. The proxy holds one current
 * gift whose time left runs on the server's clock, and a claim that pays starts the time of the
 * next. Tests therefore skip server time, fetch the clock where the client must notice, and settle
 * before reading. Claims are judged by the server, so a refused one shows up as a floated message
 * and an unchanged chain.
 */
#include "models/activity/online_gift_proxy.h"

#include "models/activity/notifications.h"
#include "models/bag/chest_routes.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

// The stand-in's chain starts with gifts after 60 and 300 seconds online and ends with its fifth.
constexpr int FIRST_NEED = 60;
constexpr int SECOND_NEED = 300;
constexpr int GIFTS = 5;

class OnlineGift : public test::PlayerTest {
 protected:
  // The answer is handled by a test's first settle.
  OnlineGift() { retrieveMsgServerProxy().reqServerTime(); }

  static OnlineGiftProxy& gifts() { return retrieveOnlineGiftProxy(); }

  void claimAll() {
    for (int id = 1; id <= GIFTS; ++id) {
      // An hour is far beyond the known waits of 60 and 300 seconds, so that the current gift is
      // due on each turn. The id only counts the turns; the proxy picks the gift.
      control("skip 3600");
      run(1);
      gifts().reqGetCurrentGift();
      settle();
    }
  }
};

TEST_F(OnlineGift, OpensAtItsLevelAndCountsTheTimeOnline) {
  grant("level 1");
  gifts().tryFetchData();
  settle();
  EXPECT_FALSE(gifts().isReady() || gifts().isFinish());
  // A chain that is not open yet and one that has ended both report NEVER, so isFinish is needed
  // to tell them apart.
  EXPECT_EQ(gifts().getCurGiftRemainTime(), OnlineGiftProxy::NEVER);

  const int& changes = hear(NOTI_ACTIVITY_ONLINE_GIFT_CHANGE);
  grant("level 3");
  settle();
  // The test asks for no data after the grant: reaching the level is enough to make the chain
  // ready.
  ASSERT_TRUE(gifts().isReady());
  EXPECT_EQ(changes, 1);
  const int left = gifts().getCurGiftRemainTime();
  EXPECT_GT(left, 0);
  EXPECT_LE(left, FIRST_NEED);
  control("skip 10");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  EXPECT_NEAR(gifts().getCurGiftRemainTime(), left - 10, 3) << "counting with the server's clock";
}

TEST_F(OnlineGift, AClaimPaysAndStartsTheNextGiftsTime) {
  grant("level 3");
  settle();
  gifts().reqGetCurrentGift();
  settle();
  EXPECT_TRUE(openedWith(GAIN_ITEM_LAYER).empty()) << "the server refuses a gift that is not due";

  control("skip 60");
  run(1);
  gifts().reqGetCurrentGift();
  settle();
  ASSERT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_FALSE(openedWith(GAIN_ITEM_LAYER)[0].items.empty());
  // The next gift's time starts at the claim, so close to the full 300 seconds remain.
  EXPECT_NEAR(gifts().getCurGiftRemainTime(), SECOND_NEED, 1);

  // Out of the chain's order a claim is sent all the same, and the server's refusals change nothing.
  floated.clear();
  // Gift 1 is already taken, 3 is not yet its turn and 9 lies beyond the chain of five.
  for (const int id : {1, 3, 9}) gifts().reqGetGift(id);
  settle();
  EXPECT_EQ(floated.size(), 3U);
  EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), 1U);
  EXPECT_NEAR(gifts().getCurGiftRemainTime(), SECOND_NEED, 1);
  EXPECT_EQ(gifts().tiers().find(2)->state, TierState::NOT_REACHED);
  control("skip 300");
  retrieveMsgServerProxy().reqServerTime();
  settle();
  // The tier turns claimable by the clock alone, without fetching the gifts again.
  EXPECT_EQ(gifts().tiers().find(2)->state, TierState::CLAIMABLE);
  EXPECT_TRUE(gifts().tiers().hasClaimable());
}

TEST_F(OnlineGift, ThePreviewCountsDownToTheNextGiftAndTheChainEnds) {
  grant("level 3");
  settle();
  gifts().reqDisplayAwards();
  settle();
  const auto previews = openedWith(CHEST_PREVIEW_LAYER);
  ASSERT_EQ(previews.size(), 1U);
  EXPECT_FALSE(previews[0].items.empty());
  // Asserted, because the next line dereferences the optional count-down.
  ASSERT_TRUE(previews[0].title_count_down);
  EXPECT_NEAR(previews[0].title_count_down->seconds, gifts().getCurGiftRemainTime(), 1);

  claimAll();
  EXPECT_TRUE(gifts().isFinish());
  EXPECT_EQ(gifts().getCurGiftRemainTime(), OnlineGiftProxy::NEVER);
  gifts().reqDisplayAwards();
  settle();
  // Still the one preview from before: a finished chain has nothing to show and opens no layer.
  EXPECT_EQ(openedWith(CHEST_PREVIEW_LAYER).size(), 1U);
}

}  // namespace
}  // namespace tarvo
