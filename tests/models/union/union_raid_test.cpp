#include <fmt/format.h>

#include "models/bag/bag_item.h"
#include "models/clock/msg_server_proxy.h"
#include "models/union/union_challenge_proxy.h"
#include "models/union/union_proxy.h"
#include "proto/lm.pb.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

UnionChallengeProxy& raid() { return retrieveUnionChallengeProxy(); }

// The raid is closed in this game; here the player leads a union whose raid runs, to try the model behind it.
class UnionRaid : public test::PlayerTest {
 protected:
  UnionRaid() {
    grant("level 30");
    grant("exactly 1 500");
    retrieveUnionProxy().reqCreateUnion("Ashguard", 1);
    settle();
  }

  static TarvoProto::lm::lmraidsfetchrsp reply(int open, int passed) {
    TarvoProto::lm::lmraidsfetchrsp rsp;
    rsp.mutable_info()->set_openchapter(open);
    rsp.mutable_info()->set_maxchapter(passed);
    return rsp;
  }

  // Each call adds a new player entry holding a single damage, so a member with damage on two
  // levels would appear as two entries.
  static void damage(TarvoProto::lm::lmraidsfetchrsp& rsp, std::int64_t uid, int level_id, int amount) {
    auto& player = *rsp.mutable_info()->add_damageinfo();
    player.set_uid(uid);
    auto& entry = *player.add_damages();
    entry.set_levelid(level_id);
    entry.set_damage(amount);
  }
};

TEST_F(UnionRaid, TheRaidAnswersClosedAndNothingRunsBeforeItsBaseInformation) {
  EXPECT_TRUE(raid().isSysOpen().is("CARD_EXCLUSIVE_DISABLE"));
  EXPECT_FALSE(raid().isCanChallenge());
  EXPECT_EQ(raid().timeRemainChallenge(), 0);
  // Without base information no attempt counts as used, so both numbers agree, while the window
  // already reads as over.
  EXPECT_EQ(raid().timesRemainChallenge(), raid().timesMaxChallenge());
  // The chapter after the highest one passed may be opened: with none passed that is 1, and 2 has
  // to wait.
  EXPECT_TRUE(raid().isCanOpenChapterByIndex(1));
  EXPECT_FALSE(raid().isCanOpenChapterByIndex(2));
  EXPECT_FALSE(raid().isCanBuyTimes());  // VIP 0 buys none
}

TEST_F(UnionRaid, TheWindowCountsFromTheMidnightOfTheOpeningDay) {
  const TimeStamp now = serverNow();
  raid().setChallengeBaseInfo(true, 3, 1, now);
  const TimeTable at = retrieveMsgServerProxy().getServerTimeTableByStamp(now);
  // At 10:30:00 this is 37800, and the time left is 604800 - 37800 = 567000 seconds. The opening
  // day counts as the first of the seven however late in it the raid opens.
  const TimeStamp since_midnight = at.hour * 3600 + at.min * 60 + at.sec;
  EXPECT_EQ(raid().timeRemainChallenge(), 7 * SECONDS_PER_DAY - since_midnight);
  // True although no attempt is left, so this answer follows the window and the caller has to look
  // at the attempts separately.
  EXPECT_TRUE(raid().isCanChallenge());
  EXPECT_EQ(raid().timesRemainChallenge(), 0);
  EXPECT_EQ(raid().timesMaxChallenge(), 3);
}

TEST_F(UnionRaid, WithoutAnOpenChapterTheLastDamageNamesTheChapterAndItsLevelsPassed) {
  auto rsp = reply(0, 3);
  damage(rsp, 7, 9031, 300);
  damage(rsp, 5, 9031, 300);
  damage(rsp, 9, 9032, 600);
  raid().onFetchData(rsp);
  EXPECT_EQ(raid().damageChapter(), 3);
  EXPECT_EQ(raid().passChapter(), 3);
  EXPECT_TRUE(raid().isCanOpenChapterByIndex(4));
  EXPECT_FALSE(raid().isCanOpenChapterByIndex(5));
  const UnionChallengeChapterData* chapter = raid().dataChapterByCurrentDamage();
  ASSERT_NE(chapter, nullptr);
  // Damage was dealt on levels 1 and 2, and both count as passed; level 3 has none.
  EXPECT_TRUE(chapter->level(1)->isPass());
  EXPECT_TRUE(chapter->level(2)->isPass());
  EXPECT_FALSE(chapter->level(3)->isPass());
  // Totals: 9 dealt 600, 5 and 7 each 300, the lower id first.
  const auto pages = chapter->listDamageInfos();
  // Page 0 adds up the damage over the levels of the chapter.
  const RaidRanking& total = pages.at(0);
  ASSERT_EQ(total.size(), 3u);
  EXPECT_EQ(total[0].uid, 9);
  EXPECT_EQ(total[1].uid, 5);
  EXPECT_EQ(total[2].uid, 7);
  // The percentage is measured against the leader, not the sum: 300 of 600 gives 50, where 300 of
  // all 1200 would give 25.
  EXPECT_DOUBLE_EQ(*total[2].damage_percent, 50);
  // Equal damage does not share a rank: 5 takes the second and 7 the third.
  EXPECT_EQ(total[2].rank, 3);
}

TEST_F(UnionRaid, ABossStartsEachFightWithTheHealthItsPlacesKept) {
  auto rsp = reply(1, 0);
  auto& level = *rsp.mutable_info()->add_levelinfo();
  level.set_levelid(9011);
  auto& monster = *level.add_monsterinfo();
  monster.set_pos(1);
  monster.set_remain(4000);
  raid().onFetchData(rsp);
  // This pointer is used again after the second fetch, so a fetch has to update the chapters in
  // place and not replace them.
  UnionChallengeChapterData* open = raid().dataChapterByCurrent();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(raid().indexCurChallengeLevel(), 1);
  const NpcDeckData& deck = open->level(1)->getNpcDeckData();
  ASSERT_TRUE(deck.npc_list.contains(1));
  EXPECT_EQ(deck.npc_list.at(1).variables.hp_ratio_realtime, 4000);
  EXPECT_EQ(deck.npc_list.at(1).variables.deck_place, 1);
  const auto [total, remaining] = open->level(1)->getDeckCardsHpInfo();
  EXPECT_GT(total, remaining);
  // A place the reply leaves out is whole again after the next fetch.
  raid().onFetchData(reply(1, 0));
  EXPECT_EQ(open->level(1)->getNpcDeckData().npc_list.at(1).variables.hp_ratio_realtime, RAID_FULL_HEALTH);
}

TEST_F(UnionRaid, AnotherMembersFightLocksTheLevelForSixMinutes) {
  auto rsp = reply(1, 0);
  auto& level = *rsp.mutable_info()->add_levelinfo();
  level.set_levelid(9011);
  level.set_state(UnionChallengeLevelData::FIGHTING);
  level.set_fighttime(1000);
  raid().onFetchData(rsp);
  const UnionChallengeLevelData* first = raid().dataChapterByCurrent()->level(1);
  // The lock includes its last second: 1000 + 360 = 1360 is still refused, and 1361 is the first
  // moment allowed.
  EXPECT_TRUE(first->isCanChallenge(1360).is("UNION_CHALLENGE_BOSS_BUSYNESS"));
  EXPECT_TRUE(first->isCanChallenge(1361));
}

TEST_F(UnionRaid, ABossRewardsTheBattleTheKillTheDrawAndTheUnionInThatOrder) {
  raid().onFetchData(reply(1, 0));
  const UnionChallengeLevelData* first = raid().dataChapterByCurrent()->level(1);
  const auto awards = first->listAwards();
  ASSERT_FALSE(awards.empty());
  std::vector<int> kinds;
  for (const auto& [kind, item] : awards) {
    // Only a change of kind is noted, so a kind that came back after another one would appear
    // twice and fail the comparison.
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(awards.front().second.item_id, utils::getItemListByDropID(first->config().battle_drop).front().item_id);
}

TEST_F(UnionRaid, OpeningAChapterRanksItsDamageAndTheStandInKeepsIt) {
  auto rsp = reply(0, 0);
  damage(rsp, 7, 9031, 300);
  raid().onFetchData(rsp);
  ASSERT_EQ(raid().damageChapter(), 3);
  // True tells only that the request went out; the chapter changes when the reply arrives in
  // settle().
  ASSERT_TRUE(raid().reqOpenChapter(1));
  settle();
  EXPECT_EQ(raid().damageChapter(), 1);
  EXPECT_TRUE(raid().isCanChallenge());
  int fetched = 0;
  raid().reqFetchData([&fetched] { ++fetched; });
  settle();
  EXPECT_EQ(fetched, 1);
  ASSERT_NE(raid().dataChapterByCurrent(), nullptr);
  EXPECT_EQ(raid().dataChapterByCurrent()->chapterIndex(), 1);
  EXPECT_EQ(raid().indexCurChallengeLevel(), 1);
  // The stand-in keeps the raid for the union: a second opening is refused while it runs.
  raid().reqOpenChapter(1);
  settle();
  EXPECT_EQ(raid().dataChapterByCurrent()->chapterIndex(), 1);
}

}  // namespace
}  // namespace tarvo
