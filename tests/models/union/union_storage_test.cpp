#include <fmt/format.h>

#include "config/client_localize.h"
#include "models/bag/routes.h"
#include "models/player/player_proxy.h"
#include "models/union/notifications.h"
#include "models/union/routes.h"
#include "models/union/union_feature.h"
#include "models/union/union_proxy.h"
#include "proto/lm.pb.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

UnionProxy& unions() { return retrieveUnionProxy(); }

constexpr int RARE_DRAWING = 3041;    // quality 4, 20 points a unit
constexpr int COMMON_DRAWING = 3001;  // quality 3, 10 points a unit

// A union founded a day ago, with a second member who joined with it.
class UnionStorage : public test::PlayerTest {
 protected:
  // The order of the steps matters. The second player needs the id of a union that already exists,
  // the application has to be made and fetched before at(0) can name it, and it has to be accepted
  // before the day is skipped, or the joining would not lie a day back. The last fetch is forced,
  // so the member list is fresh after the jump in time.
  UnionStorage() {
    featureRegistry().listBuilt("union");
    featureRegistry().declare("union", unionFeature());
    grant("level 20");
    grant("exactly 1 500");
    unions().reqCreateUnion("Ashguard", 1);
    settle();
    control("scripted Brannoc");
    control(fmt::format("as Brannoc union join {}", unions().mineUnionUID()));
    run(5);
    unions().reqFetchApplyList();
    settle();
    unions().reqHandleApply(true, unions().listApplyList()->at(0).uid);
    settle();
    control("skip 86400");
    unions().reqFetchUnionList(true);
    settle();
  }

  // Gives the first member who is not the player, which is the right one only while the union has
  // two members; 0 means that nobody else is in it.
  std::int64_t brannoc() const {
    for (const UnionMenberData& member : unions().mineUnion()->members) {
      if (member.uid != retrievePlayerProxy().playerUID()) return member.uid;
    }
    return 0;
  }
};

TEST_F(UnionStorage, GivingAndTakingDrawingsMovesPointsAndStock) {
  grant(fmt::format("exactly {} 3", RARE_DRAWING));
  grant(fmt::format("exactly {} 2", COMMON_DRAWING));
  unions().reqFetchStorage();
  settle();
  EXPECT_EQ(unions().numberContribution(), 0);
  EXPECT_TRUE(unions().listStorageItems().empty());

  // A reference to a running count, taken before the requests so that their notifications are
  // counted; a copy would stay at its first value.
  const int& changed = hear(NOTI_UNION_STORAGE_CHANGE);
  unions().reqStorageContribution(RARE_DRAWING, 3);
  unions().reqStorageContribution(COMMON_DRAWING, 2);
  settle();
  EXPECT_EQ(unions().numberContribution(), 3 * 20 + 2 * 10);
  // Counts units, not requests: 3 + 2 = 5 from two requests.
  EXPECT_EQ(unions().timesContribute(), 5);
  EXPECT_GE(changed, 2);
  EXPECT_EQ(retrievePlayerProxy().numberByItemID(RARE_DRAWING), 0);
  // The better drawing is told in union chat; the common one is not.
  const auto graphs = unions().listStorageItems(StorageFilter::GRAPHS);
  ASSERT_EQ(graphs.size(), 2u);
  EXPECT_TRUE(unions().listStorageItems(StorageFilter::PIECES).empty());

  // Taking the whole stock of an item removes it from the list.
  const StorageItemDataVO* common = unions().dataStorageItem(COMMON_DRAWING);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->available(), 2);
  // Taking a unit costs twice what giving it earned: 20 points against 10.
  EXPECT_EQ(common->price, 20);
  // The item leaves the list with its last unit, so the pointer in common must not be used from
  // here on.
  unions().reqStorageExchange(COMMON_DRAWING, 2);
  settle();
  EXPECT_EQ(unions().dataStorageItem(COMMON_DRAWING), nullptr);
  // 3 * 20 + 2 * 10 = 80 points were earned, and two units at 20 cost 40 of them.
  EXPECT_EQ(unions().numberContribution(), 80 - 40);
  EXPECT_EQ(retrievePlayerProxy().numberByItemID(COMMON_DRAWING), 2);

  // A refused exchange changes neither the points nor the stock.
  unions().reqStorageExchange(RARE_DRAWING, 3);
  settle();
  EXPECT_EQ(unions().numberContribution(), 40);
  // Had the refused request been booked in advance, the stock would be 0 here instead of the 3
  // units given at the start.
  EXPECT_EQ(unions().dataStorageItem(RARE_DRAWING)->num, 3);
}

// The points are the contribution currency: the player's count and the own row of the member list follow every
// change of it, without fetching the union again.
TEST_F(UnionStorage, ThePointsAreThePlayersContributionAndTheOwnRowFollowsThem) {
  grant(fmt::format("exactly {} 2", COMMON_DRAWING));
  const int& own_row = hear(NOTI_UNION_CONTRIBUTION_CHANGE);
  unions().reqStorageContribution(COMMON_DRAWING, 2);
  settle();
  EXPECT_EQ(retrievePlayerProxy().playerUnionContribution(), 20);
  EXPECT_EQ(unions().numberContribution(), 20);
  // Exactly one notification for one change, so listeners do not redraw the row twice.
  EXPECT_EQ(own_row, 1);
  EXPECT_EQ(unions().mineUnionMemberData()->cur_contribution, 20);

  // One unit costs 20, just the points held, so an exchange may use them up to the last one.
  unions().reqStorageExchange(COMMON_DRAWING, 1);
  settle();
  EXPECT_EQ(retrievePlayerProxy().playerUnionContribution(), 0);
  EXPECT_EQ(unions().mineUnionMemberData()->cur_contribution, 0);
  // The client worked out the 0 above by itself; the forced fetch brings the server's own number
  // to compare it with.
  unions().reqFetchUnionList(true);
  settle();
  EXPECT_EQ(unions().mineUnionMemberData()->cur_contribution, 0) << "the server counts the same";
}

TEST_F(UnionStorage, AStorageFetchWithinFiveSecondsOnlyAnnouncesTheOneHeld) {
  unions().reqFetchStorage();
  settle();
  const int& changed = hear(NOTI_UNION_STORAGE_CHANGE);
  // False means that no request was sent. The count below is already 1 without settle(), so the
  // announcement is made within the call itself.
  EXPECT_FALSE(unions().reqFetchStorage());
  EXPECT_EQ(changed, 1);
  // True as the argument skips the five-second wait, and this time the notification comes with the
  // reply.
  EXPECT_TRUE(unions().reqFetchStorage(true));
  settle();
  EXPECT_EQ(changed, 2);
}

TEST_F(UnionStorage, EachDistributionActsOnItsOwnMemberAndItem) {
  control(fmt::format("union spoils {} 2", RARE_DRAWING));
  control(fmt::format("union spoils {} 1", COMMON_DRAWING));
  unions().reqFetchSpoilsInfo();
  settle();
  ASSERT_EQ(unions().listSpoilsMemberInfo().size(), 2u);
  // Both requests are sent before either reply comes.
  unions().reqDistributeSpoils(brannoc(), COMMON_DRAWING);
  unions().reqDistributeSpoils(retrievePlayerProxy().playerUID(), RARE_DRAWING);
  settle();
  const ItemList& spoils = unions().listSpoilsItems();
  // The single common drawing is used up and leaves the list; of the two rare ones, one remains.
  ASSERT_EQ(spoils.size(), 1u);
  EXPECT_EQ(spoils[0].item_id, RARE_DRAWING);
  EXPECT_EQ(spoils[0].count, 1);
  for (const auto& member : unions().listSpoilsMemberInfo()) EXPECT_TRUE(member.is_distribute);
  // A member has one share of spoils a week.
  unions().reqDistributeSpoils(brannoc(), RARE_DRAWING);
  settle();
  EXPECT_EQ(unions().listSpoilsItems()[0].count, 1);
}

TEST_F(UnionStorage, MembersNotYetGivenComeFirstThenTheWeeksBest) {
  grant(fmt::format("exactly {} 1", RARE_DRAWING));
  unions().reqStorageContribution(RARE_DRAWING, 1);
  control(fmt::format("union spoils {} 1", COMMON_DRAWING));
  unions().reqFetchSpoilsInfo();
  settle();
  const auto& members = unions().listSpoilsMemberInfo();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].uid, retrievePlayerProxy().playerUID());
  // One rare drawing is worth 20 points, which puts the player ahead of the other member while
  // neither has been given anything.
  EXPECT_EQ(members[0].week_v, 20);
  unions().reqDistributeSpoils(retrievePlayerProxy().playerUID(), COMMON_DRAWING);
  settle();
  // Having received a share outweighs the week's points: the player with 20 now stands behind the
  // member who gave nothing.
  EXPECT_EQ(unions().listSpoilsMemberInfo()[0].uid, brannoc());
  EXPECT_TRUE(unions().listSpoilsItems().empty());
}

TEST_F(UnionStorage, ARechargeHandsABagThatAddsToTheChest) {
  unions().reqFetchChestData();
  settle();
  const UnionChestData& chest = unions().dataUnionChest();
  EXPECT_TRUE(chest.listGiftData().empty());
  EXPECT_EQ(chest.numberUnlockChestMaxLevel(), 0);
  EXPECT_FALSE(unions().isUnionChestRemind());

  grant("recharge 100");
  control("union chest-exp 9714");
  // Forced, because the fetch at the start of the test is less than half a minute old and would be
  // answered from the data held.
  unions().reqFetchChestData(true);
  settle();
  ASSERT_EQ(chest.listGiftData().size(), 1u);
  EXPECT_EQ(chest.listGiftData()[0].id, 1002);
  EXPECT_EQ(chest.listBornIDs(), std::vector<int>{1002});
  // The reminder has two causes. Here it is the unopened bag; after the bag is opened it stays on
  // for the reward of level 1, and it goes out once that is claimed too.
  EXPECT_TRUE(unions().isUnionChestRemind());
  // The bag is named by its own key and not by its id, since several bags can share an id.
  unions().reqGetUnionChestGift(chest.listGiftData()[0].onlykey);
  settle();
  EXPECT_TRUE(chest.listGiftData().empty());
  // The bag added 6 to the 9714 set by the command.
  EXPECT_EQ(chest.numberExp(), 9720);
  EXPECT_EQ(chest.numberUnlockChestMaxLevel(), 1);
  EXPECT_TRUE(unions().isUnionChestRemind());
  unions().reqGetUnionChestHonor(1);
  settle();
  EXPECT_TRUE(chest.listChestData().at(1).isGot());
  EXPECT_FALSE(unions().isUnionChestRemind());
  // Within half a minute the chest is only announced again.
  EXPECT_FALSE(unions().reqFetchChestData());
}

TEST_F(UnionStorage, LeavingForgetsTheStorageSpoilsAndChest) {
  grant(fmt::format("exactly {} 1", RARE_DRAWING));
  unions().reqStorageContribution(RARE_DRAWING, 1);
  control(fmt::format("union spoils {} 1", COMMON_DRAWING));
  control("union chest-exp 10000");
  unions().reqFetchSpoilsInfo();
  unions().reqFetchChestData();
  settle();
  // Makes sure there is something to forget; otherwise the checks after leaving would pass without
  // proving anything.
  ASSERT_TRUE(unions().dataStorage());
  unions().reqQuitUnion();
  settle();
  EXPECT_FALSE(unions().dataStorage());
  EXPECT_TRUE(unions().listSpoilsItems().empty());
  EXPECT_TRUE(unions().listSpoilsMemberInfo().empty());
  EXPECT_EQ(unions().dataUnionChest().numberExp(), 0);
  EXPECT_FALSE(unions().isUnionChestRemind());
  EXPECT_FALSE(unions().reqFetchChestData());  // in no union
}

TEST_F(UnionStorage, TheLogListsEveryMembersConstruction) {
  grant("exactly 2 10000");
  unions().reqDoBuild(1);
  settle();
  const int& records = hear(NOTI_UNION_BUILD_RECORD_CHANGE);
  unions().reqFetchBuildRecords();
  settle();
  EXPECT_EQ(records, 1);
  ASSERT_EQ(unions().mineUnionBuildRecords().size(), 1u);
  // The record and the log measure different things: one construction counts 10 here and 5 in the
  // log of the member who made it.
  EXPECT_EQ(unions().mineUnionBuildRecords()[0].value, 10);
  unions().reqBuildLog();
  settle();
  EXPECT_EQ(openedWith(UNION_CONSTRUCT_RECORD_LAYER).size(), 1u);
  const auto logs = unions().mineUnionBuildLogs();
  // One line for each member, so the one who built nothing is listed too, with a total of 0.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].day_value, 5);
  EXPECT_EQ(logs[0].total_value, 5);
  EXPECT_EQ(logs[1].total_value, 0);
}

TEST_F(UnionStorage, AUnionReplyKeepsTheAutomaticAcceptanceTheApplicationsTold) {
  unions().reqSetJionCondition(0, 0, true);
  run(5);
  unions().reqFetchApplyList();
  settle();
  // The flag reaches the client with the list of applications. The union reply fetched next must
  // leave it alone, or each refresh would switch it off on the client.
  ASSERT_TRUE(unions().mineUnion()->join_limit.is_auto);
  unions().reqFetchUnionList(true);
  settle();
  EXPECT_TRUE(unions().mineUnion()->join_limit.is_auto);
}

// The chest record alone, from replies made here.
class UnionChestRecord : public test::PlayerTest {
 protected:
  static TarvoProto::lm::lmboxfetchrsp reply(int exp, std::int64_t key) {
    TarvoProto::lm::lmboxfetchrsp rsp;
    rsp.set_lmboxexp(exp);
    rsp.set_getboxkey(key);
    return rsp;
  }
};

TEST_F(UnionChestRecord, TheClaimedMaskReachesEveryLevelOfTheTable) {
  UnionChestData chest;
  ASSERT_EQ(chest.numberMaxLevel(), 43);
  // Bit n of the mask stands for level n: 10 is binary 1010, so bits 1 and 3 mark levels 1 and 3
  // as claimed.
  chest.setDataWithCSCode(reply(0, 10));
  EXPECT_TRUE(chest.listChestData().at(1).isGot());
  EXPECT_FALSE(chest.listChestData().at(2).isGot());
  EXPECT_TRUE(chest.listChestData().at(3).isGot());
  // Level 40 needs a bit beyond 32, so the shift has to be done in 64 bits. The new mask replaces
  // the earlier one, and level 1 is no longer claimed.
  chest.setDataWithCSCode(reply(0, std::int64_t{1} << 40));
  EXPECT_TRUE(chest.listChestData().at(40).isGot());
  EXPECT_FALSE(chest.listChestData().at(1).isGot());
}

TEST_F(UnionChestRecord, UnlockingFollowsTheExperienceBothWays) {
  UnionChestData chest;
  const int first = chest.listChestData().at(1).numberUnlockExp();
  const int second = chest.listChestData().at(2).numberUnlockExp();
  chest.setDataWithCSCode(reply(first - 1, 0));
  EXPECT_EQ(chest.numberUnlockChestMaxLevel(), 0);
  // The last missing point unlocks the level, so reaching the threshold is enough and passing it
  // is not needed.
  chest.addExp(1);
  EXPECT_EQ(chest.numberUnlockChestMaxLevel(), 1);
  chest.setDataWithCSCode(reply(second, 0));
  EXPECT_EQ(chest.numberUnlockChestMaxLevel(), 2);
  // Experience can also fall, and the unlocked level has to be worked out afresh instead of only
  // being raised.
  chest.setDataWithCSCode(reply(0, 0));
  EXPECT_EQ(chest.numberUnlockChestMaxLevel(), 0);
}

TEST_F(UnionChestRecord, ANewcomerOpensOnlyTheBagsOfTheirOwnPart) {
  auto rsp = reply(0, 0);
  // Gives three bags: 10017 from member 7, 10019 from member 9, and 20015 from members 5 and 9
  // together.
  for (const auto& [task, provider] : {std::pair{1001, 7}, std::pair{1001, 9}, std::pair{2001, 5}}) {
    auto& box = *rsp.add_lmboxlist();
    box.set_boxid(task);
    box.set_onlykey(task * 10 + provider);
    auto& giver = *box.add_providelist();
    giver.set_uid(provider);
    if (task == 2001) box.add_providelist()->set_uid(9);
  }
  rsp.add_lmboxlist()->set_boxid(4242);  // no such task
  UnionChestData chest;
  chest.setDataWithCSCode(rsp);
  // The box with an unknown id is dropped while the reply is read, so it cannot reach the checks
  // that need its table row.
  ASSERT_EQ(chest.listGiftData().size(), 3u);
  // Member 9 joined at 0 and it is 39600, still short of the 43200 seconds of settling. Until then
  // only bags with this member among the givers can be opened, which leaves out the first.
  UnionJoinFacts facts{.in_union = true, .join_time = 0, .uid = 9, .now = 11 * 3600, .settle_seconds = 43200};
  EXPECT_FALSE(chest.listGiftData()[0].isCanGet(facts));
  EXPECT_TRUE(chest.listGiftData()[1].isCanGet(facts));
  EXPECT_TRUE(chest.listGiftData()[2].isCanGet(facts));
  // 43201 seconds after joining, the settling time is over and the bag of member 7 opens too.
  facts.now = 12 * 3600 + 1;
  EXPECT_TRUE(chest.listGiftData()[0].isCanGet(facts));
  // Being in no union overrides the rest: even the member's own bag stays shut.
  facts.in_union = false;
  EXPECT_FALSE(chest.listGiftData()[1].isCanGet(facts));
  EXPECT_EQ(chest.listGiftData()[0].getRemainTime(50000), 0);
}

}  // namespace
}  // namespace tarvo
