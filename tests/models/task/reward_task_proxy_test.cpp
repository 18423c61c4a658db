/*
 * Runs bounties through opening, swapping, claiming and the daily renewal against the dev server.
 * Requests go out through the proxy, settle() lets the answers in, and the results are read from
 * its list, its remind flag, the floated refusals and the opened layers.
 */
#include "models/task/reward_task_proxy.h"

#include "config/economy_codes.h"
#include "models/bag/routes.h"
#include "models/task/notifications.h"
#include "models/task/routes.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

class Bounties : public test::PlayerTest {
 protected:
  static RewardTaskProxy& bounties() { return retrieveRewardTaskProxy(); }
};

TEST_F(Bounties, OpenFromTheirLevelWithThreeOnOffer) {
  // The refusal is returned at once with its reason; settling afterwards shows that no layer
  // follows late.
  EXPECT_TRUE(bounties().reqOpenRewardTaskLayer().is("REWARD_TASK_LEVEL_NOT_ENOUGH"));
  settle();
  EXPECT_TRUE(opened.empty());

  grant("level 2");
  ASSERT_TRUE(bounties().reqOpenRewardTaskLayer());
  settle();
  EXPECT_EQ(opened.size(), 1U);
  EXPECT_EQ(bounties().listRewardTask().size(), 3U);
  EXPECT_EQ(bounties().taskRemindFlag(), RemindFlag::PENDING);

  bounties().tryFecthTask();
  settle();
  EXPECT_EQ(opened.size(), 1U) << "the quiet fetch opens nothing";
}

TEST_F(Bounties, ASwapReplacesOneSlotOnceAndAClaimPaysDiamonds) {
  grant("level 2");
  bounties().reqFecthTask();
  settle();
  // Held by value, because the swap replaces the entry it was read from.
  const RewardTaskVO first = bounties().listRewardTask().at(0);
  const std::vector<std::optional<int>>& heard = hear(NOTI_REWARD_TASK_DATA_CHANGE);

  // Slots count from 1 in the request and in the notification but from 0 in the list, so slot 1 is
  // at(0).
  bounties().reqChangeTask(first.id, 1);
  settle();
  const RewardTaskVO swapped = bounties().listRewardTask().at(0);
  EXPECT_NE(swapped.id, first.id);
  EXPECT_FALSE(swapped.canChange());
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 1);

  // Two refusals, hence two floated messages; neither may disturb the slot or its flag.
  bounties().reqChangeTask(swapped.id, 1);
  bounties().reqGetTaskReward(swapped.id);
  settle();
  EXPECT_EQ(floated.size(), 2U) << "swapped once already, and not done";
  EXPECT_EQ(bounties().listRewardTask().at(0).id, swapped.id);
  EXPECT_EQ(bounties().taskRemindFlag(), RemindFlag::PENDING);

  // The test does not assume which bounty the swap drew: type and parameter come from its own row,
  // and both a count and a goal are granted to finish it.
  grant(fmt::format("count {} 10", static_cast<int>(swapped.config_info->task_type)));
  grant(fmt::format("goal {} {}", static_cast<int>(swapped.config_info->task_type), swapped.config_info->type_param));
  bounties().reqFecthTask();
  settle();
  EXPECT_EQ(bounties().taskRemindFlag(), RemindFlag::CLAIMABLE);
  bounties().reqGetTaskReward(swapped.id);
  settle();
  EXPECT_TRUE(bounties().listRewardTask().at(0).isReceived());
  const ItemList shown = openedWith(GAIN_ITEM_LAYER).at(0).items;
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].item_id, ITEM_ID_DIAMOND);
  EXPECT_EQ(shown[0].count, swapped.config_info->diamond);

  control("skip 86400");  // a new day brings a new offer
  bounties().reqFecthTask();
  settle();
  EXPECT_EQ(bounties().listRewardTask().size(), 3U);
  // The claimed mark and the used-up swap of the first slot are both gone with the new offer.
  EXPECT_TRUE(std::ranges::none_of(bounties().listRewardTask(), &RewardTaskVO::isReceived));
  EXPECT_TRUE(std::ranges::all_of(bounties().listRewardTask(), &RewardTaskVO::canChange));
}

}  // namespace
}  // namespace tarvo
