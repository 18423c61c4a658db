/*
 * Drives the challenge model through replies and checks what it then holds: the levels a page may
 * show, the stars, the chests and the star awards. Most tests prepare progress with grant, send a
 * request through the proxy and call settle before they look, because the answer arrives only
 * then. The first one hands a built reply straight to applyFetch and needs no round trip. Results
 * are read from three places: the proxy's getters, the layers it opened and the notifications it
 * sent.
 */
#include "models/challenge/challenge_proxy.h"

#include "config/constants.h"
#include "models/challenge/notifications.h"
#include "models/challenge/routes.h"
#include "models/task/remind_proxy.h"
#include "proto/challenge.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

class Challenge : public test::PlayerTest {
 protected:
  static ChallengeProxy& challenge() { return retrieveChallengeProxy(); }
  void fetch() {
    challenge().requestInfo();
    settle();
  }
};

std::vector<int> levels(const ChallengeOrder& order) {
  std::vector<int> ids;
  for (const ChallengeRecord& record : order.challenges) ids.push_back(record.Level);
  return ids;
}

// The unwon levels come as 7, 5, 6, so the open one must be picked by number and not by its place
// in the reply: 5 stays, 6 and 7 go.
TEST_F(Challenge, ListsKeepTheWonLevelsAndTheLowestOpenOne) {
  pb::challenge::FetchRsp reply;
  reply.set_totalstars(9);
  for (const auto& [level, stars] :
       std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 1}, {4, 3}, {7, 0}, {5, 0}, {6, 0}}) {
    auto& entry = *reply.mutable_challengelist_easy()->add_challenges();
    entry.set_level(level);
    entry.set_star(stars);
  }
  challenge().applyFetch(reply);
  EXPECT_THAT(levels(challenge().getSubData(CHALLENGE_TYPE_EASY)), ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(challenge().getChallengeInfo(5, CHALLENGE_TYPE_EASY)->Star, 0);
  // 21 matches three stars for each of the seven levels sent, so the two levels left out of the
  // list still count here.
  EXPECT_EQ(challenge().maxStars(), 21);
  EXPECT_TRUE(challenge().getSubData(CHALLENGE_TYPE_HARD).challenges.empty());
  EXPECT_EQ(challenge().pageCount(CHALLENGE_TYPE_HARD), 0);
  EXPECT_EQ(challenge().getLastChallengeCursor(CHALLENGE_TYPE_EASY), 5);
  EXPECT_EQ(challenge().getChallengeInfo(6, CHALLENGE_TYPE_EASY), nullptr);
}

TEST_F(Challenge, TheStandInOpensLevelsOneAfterAnother) {
  fetch();
  ASSERT_EQ(openedWith(CHALLENGE_LAYER).size(), 1U);
  EXPECT_THAT(levels(challenge().getSubData(CHALLENGE_TYPE_EASY)), ElementsAre(1));
  challenge().requestWinAward(CHALLENGE_TYPE_EASY, 2, 3);  // not open yet
  settle();
  EXPECT_FALSE(floated.empty());
  challenge().requestWinAward(CHALLENGE_TYPE_EASY, 1, 2);
  settle();
  ASSERT_EQ(openedWith(CHALLENGE_MAP_WIN_LAYER).size(), 1U);
  EXPECT_TRUE(openedWith(CHALLENGE_MAP_WIN_LAYER)[0].item_list.has_value());
  fetch();
  EXPECT_THAT(levels(challenge().getSubData(CHALLENGE_TYPE_EASY)), ElementsAre(1, 2));
  EXPECT_EQ(challenge().totalStars(), 2);
  // Slots count from zero: index 1 is level 2, open but not won (0), and index 2 is level 3, still
  // closed (-1).
  EXPECT_EQ(challenge().pageSlots(1, CHALLENGE_TYPE_EASY)[1].star, 0);
  EXPECT_EQ(challenge().pageSlots(1, CHALLENGE_TYPE_EASY)[2].star, -1);
}

TEST_F(Challenge, ALevelChestIsLookedIntoUntilEarnedAndClaimedOnce) {
  grant("challenge 1 5 3");
  fetch();
  const ChallengeRecord* fifth = challenge().recordOfLevel(5);
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(fifth->ChestStat, 1);
  // The handler keeps its own share of the vector, so the list stays valid however long the
  // registration lasts.
  const auto& chests = [this] {
    auto heard = std::make_shared<std::vector<ChallengeChestInfo>>();
    eventpool().registerEvent(EVENT_CHALLAGE_CHEST_INFO, *this,
                              [heard](const ChallengeChestInfo& info) { heard->push_back(info); });
    return heard;
  }();
  // The last argument picks the action: 1 claims and is answered by the chest event, 0 only looks
  // and opens the chest layer.
  challenge().requestFetchChestAward(CHALLENGE_TYPE_EASY, 5, 1);
  settle();
  ASSERT_EQ(chests->size(), 1U);
  EXPECT_EQ(chests->front().stat, 2);
  EXPECT_EQ(challenge().recordOfLevel(5)->ChestStat, 2);
  challenge().requestFetchChestAward(CHALLENGE_TYPE_EASY, 5, 0);
  settle();
  ASSERT_EQ(openedWith(CHALLENGE_CHEST_LAYER).size(), 1U);
  EXPECT_EQ(openedWith(CHALLENGE_CHEST_LAYER)[0].stat, 2);
  challenge().requestFetchChestAward(CHALLENGE_TYPE_EASY, 5, 1);
  settle();
  // The count stays at 1 because a chest already at stat 2 gives no second event.
  EXPECT_EQ(chests->size(), 1U);
}

TEST_F(Challenge, StarAwardsClaimOnceAndTheRemindFollows) {
  grant("challenge 1 5 3");
  challenge().requestStarInfo();
  settle();
  ASSERT_EQ(openedWith(CHALLENGE_STAR_LAYER).size(), 1U);
  EXPECT_THAT(openedWith(CHALLENGE_STAR_LAYER)[0].awardInfoList.front(),
              AllOf(Field(&ChallengeStarEntry::Star, 15), Field(&ChallengeStarEntry::Flag, 1)));
  // Five levels at three stars make 15, which reaches the first award but not the one at 30.
  EXPECT_EQ(challenge().starFlag(30), 0);
  const int& reminds = hear(NOTI_CHALLENG_STAR_REMIND);
  const auto& claims = hear(NOTI_CHALLENGE_GET_AWARD);
  challenge().requestStarAward(15);
  settle();
  ASSERT_EQ(claims.size(), 1U);
  EXPECT_EQ(claims[0].flag, 2);
  EXPECT_EQ(challenge().rewardFlag(), 0);
  EXPECT_EQ(reminds, 1);
  // The flag is already 0 after the claim, so setting 0 again returns false and sends nothing;
  // only a real change reminds.
  EXPECT_FALSE(challenge().chgRewardFlag(0, true));
  EXPECT_EQ(reminds, 1);
  EXPECT_TRUE(challenge().chgRewardFlag(1, true));
  EXPECT_EQ(reminds, 2);
}

TEST_F(Challenge, AWinThatReachesAnAwardReminds) {
  retrieveRemindProxy();  // the reminders' listener, as the town has it
  grant("challenge 1 4 3");
  // Four levels at three stars give 12, short of 15, so the flag must start at 0 for the win to
  // prove anything.
  fetch();
  EXPECT_EQ(challenge().rewardFlag(), 0);
  challenge().requestWinAward(CHALLENGE_TYPE_EASY, 5, 3);  // 15 stars: the first award
  settle();
  EXPECT_EQ(challenge().rewardFlag(), 1);
}

}  // namespace
}  // namespace tarvo
