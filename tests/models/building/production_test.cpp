/*
 * Runs production, storage and income against the dev server and checks both what the client shows
 * at once and what it holds after the reply. A request changes client state first, settle() then
 * lets the reply arrive, and the lists returned by hear() fill up as notices come in. Time has to
 * move on the server and in the client's scheduler together, since production is worked out from
 * the clock and each building's start time.
 */
#include "config/client_localize.h"
#include "config/economy_codes.h"
#include "models/building/building_proxy.h"
#include "models/building/income_proxy.h"
#include "models/building/notifications.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int MINE = BUILDING_GOLD_ORE_ID;  // 1000 gold an hour at level 6
constexpr int LUMBER_YARD = 1009;           // 20 wood an hour at level 1

class Production : public test::PlayerTest {
 protected:
  static BuildingProxy& town() { return retrieveBuildingProxy(); }
  static IncomeProxy& income() { return retrieveIncomeProxy(); }
  // pro_time is the moment production began, so a smaller result means that a collection has moved
  // it forward.
  static double secondsProduced(int id) { return scheduler().now() - town().dataBuildingByID(id)->pro_time; }

  // Both clocks must skip by the same amount, or the client would see a different age of the
  // produce than the server credits.
  void pass(int seconds) {
    control("skip " + std::to_string(seconds));
    scheduler().skipTime(seconds);
  }
  // Logging in comes last, so the client loads buildings that already have an hour behind them:
  // 1000 gold in the mine and 20 wood in the yard.
  void produceForAnHour() {
    for (const char* words : {"building 1008 6", "building 1009 1", "exactly 3 0"}) grant(words);
    pass(3600);
    login();
  }
};

TEST_F(Production, ABuildingIsRaisedAndCollectedAndStaysSoAfterARestart) {
  restartOnDisk();
  grant("exactly 3 100");
  town().reqImmediateUpgrade(BUILDING_CASTLE_ID, Immediate::AT_ONCE);
  town().reqImmediateUpgrade(LUMBER_YARD, Immediate::AT_ONCE);
  settle();
  // The two upgrades took 12 of the 100 wood.
  EXPECT_EQ(retrievePlayerProxy().playerWood(), 88);
  EXPECT_FALSE(town().checkHaveProduct(LUMBER_YARD));

  // 7230 seconds at 20 an hour make 40.17 wood, of which 40 whole units are collected below,
  // taking the store from 88 to 128.
  pass(7230);
  restartOnDisk();
  ASSERT_TRUE(town().checkHaveProduct(LUMBER_YARD));
  const auto& gained = hear(NOTI_BUILDING_GAINSTUFF);
  town().reqGetGetProduct(LUMBER_YARD);
  // Asked before settle(), so this sees the client empty the building without waiting for the
  // reply.
  EXPECT_FALSE(town().checkHaveProduct(LUMBER_YARD));
  settle();
  EXPECT_THAT(gained, ElementsAre(GainedStuff{LUMBER_YARD, ITEM_ID_WOOD, 40}));

  restartOnDisk();
  EXPECT_EQ(retrievePlayerProxy().playerWood(), 128);
  EXPECT_EQ(town().levelCastle(), 1);
  EXPECT_FALSE(town().checkHaveProduct(LUMBER_YARD));
}

TEST_F(Production, ProduceShowsAfterAMinuteAndAWholeUnit) {
  produceForAnHour();
  // The mine makes 1000 / 60, or about 16 gold, in a minute, so the minute is what holds it back.
  // The yard needs about three minutes for one wood, so there the whole unit decides.
  for (const auto& [id, seconds] : {std::pair{MINE, 60}, {LUMBER_YARD, 182}}) {
    // A reference into the building's data: moving the start one second later below makes the
    // produce one second younger.
    int& began = town().dataBuildingByID(id)->pro_time;
    began = static_cast<int>(scheduler().now()) - seconds;
    EXPECT_TRUE(town().checkHaveProduct(id)) << id;
    ++began;
    EXPECT_FALSE(town().checkHaveProduct(id)) << id;
  }
  EXPECT_FALSE(town().checkHaveProduct(BUILDING_CASTLE_ID));
  EXPECT_EQ(town().numberResourceRateByItemID(ITEM_ID_GOLD), 1000);
}

TEST_F(Production, OverlappingCollectionsAreCreditedToTheirOwnBuildings) {
  produceForAnHour();
  // Leaves room for 80000 - 79250 = 750 gold, less than the 1000 waiting in the mine.
  grant("exactly 2 79250");
  const auto& gained = hear(NOTI_BUILDING_GAINSTUFF);
  town().reqGetGetProduct(MINE);
  town().reqGetGetProduct(LUMBER_YARD);
  settle();
  EXPECT_THAT(gained, ElementsAre(GainedStuff{MINE, ITEM_ID_GOLD, 750}, GainedStuff{LUMBER_YARD, ITEM_ID_WOOD, 20}));
  // The 250 gold left over is worth 250 / 1000 * 3600 = 900 seconds, so the start is set that far
  // back instead of to now.
  EXPECT_NEAR(secondsProduced(MINE), 900, 3) << "250 gold found no room";
  EXPECT_LT(secondsProduced(LUMBER_YARD), 2);

  town().reqGetGetProduct(MINE);
  settle();
  EXPECT_THAT(floated, ElementsAre(tr("BUILDING_STORAGE_FULL")));
  EXPECT_TRUE(town().checkHaveProduct(MINE));
}

TEST_F(Production, ARefusedCollectionRestartsTheProductionUntilTheNextFetch) {
  produceForAnHour();
  control("fail CSBuildingCmd_GainStuff 1000114");
  town().reqGetGetProduct(MINE);
  settle();
  EXPECT_EQ(floated.size(), 1U);
  EXPECT_LT(secondsProduced(MINE), 2);
  town().reqFetchBuilding();
  settle();
  EXPECT_NEAR(secondsProduced(MINE), 3600, 5) << "the produce is still there";
}

TEST_F(Production, OnlyGoldWoodAndFoodFillTheStorage) {
  grant("exactly 2 80000");
  EXPECT_EQ(town().numberResCapacityByItemID(ITEM_ID_GOLD), 80000);
  EXPECT_FALSE(town().tryStorageIsOverflow(ITEM_ID_GOLD, 0));
  EXPECT_TRUE(town().tryStorageIsOverflow(ITEM_ID_GOLD, 1));
  EXPECT_FALSE(income().reqGetIncome(ITEM_ID_GOLD));
  EXPECT_THAT(floated, ElementsAre(tr("BUILDING_STORAGE_NEED_UPGRADE")));

  // Crystal has no capacity and reports -1. The full check then says no, yet the overflow check
  // says yes for a single unit, so the two are not interchangeable.
  EXPECT_EQ(town().numberResCapacityByItemID(ITEM_ID_CRYSTAL), -1);
  EXPECT_FALSE(town().checkStorageIsFullByItemID(ITEM_ID_CRYSTAL));
  EXPECT_TRUE(town().tryStorageIsOverflow(ITEM_ID_CRYSTAL, 1));
}

TEST_F(Production, IncomeIsAnnouncedFromItsThresholdAndCollected) {
  const auto& masks = hear(NOTI_HOME_UPDATE_RES);
  const auto& collected = hear(NOTI_HOME_FETCH_ANIM);
  grant("income 2 99");
  income().reqIncomeInfo();
  settle();
  EXPECT_THAT(masks, IsEmpty());

  // Half an hour at 2 an hour adds the one gold that lifts 99 to the threshold of 100.
  grant("hourly 2 2");
  pass(1800);
  income().reqIncomeInfo();
  settle();
  ASSERT_EQ(masks.size(), 1U);
  EXPECT_EQ(masks[0].size(), 7U);
  for (const auto& [item_id, shown] : masks[0]) EXPECT_EQ(shown, item_id == ITEM_ID_GOLD);

  const int gold = retrievePlayerProxy().playerGold();
  EXPECT_TRUE(income().reqGetIncome(ITEM_ID_GOLD));
  settle();
  EXPECT_THAT(collected, ElementsAre(ElementsAre(CollectedIncome{ITEM_ID_GOLD, 100})));
  EXPECT_EQ(retrievePlayerProxy().playerGold(), gold + 100);
}

TEST_F(Production, TheHourlyOutputIsFreshForFiveSeconds) {
  produceForAnHour();
  const int& ready = hear(NOTI_HOME_STUFF_PRODUCT_DATA_RAEDY);
  income().reqGetHourRsc();
  settle();
  grant("hourly 2 50");
  income().reqGetHourRsc();
  // Checked without settle(): the second request is answered from memory, so the count rises at
  // once and the granted 50 stays unseen until five seconds have passed.
  EXPECT_EQ(ready, 2);
  run(5);
  EXPECT_EQ(income().hourStuff(ITEM_ID_GOLD), 1000);
  income().reqGetHourRsc();
  settle();
  EXPECT_EQ(income().hourStuff(ITEM_ID_GOLD), 1050);
}

}  // namespace
}  // namespace tarvo
