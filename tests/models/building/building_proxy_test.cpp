#include "models/building/building_proxy.h"

#include "base/file_text.h"
#include "base/log.h"
#include "base/runtime.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/magic_data_config.h"
#include "devserver/player.h"
#include "models/building/notifications.h"
#include "models/deck/deck_proxy.h"
#include "models/player/player_proxy.h"
#include "models/screens/ui_manager_proxy.h"
#include "proto/building.h"
#include "tests/support/frame/recording_phone.h"
#include "tests/support/models/fake_scene.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int CASTLE = BUILDING_CASTLE_ID;
// These two are training ids, not building ids; the second has the first as its parent.
constexpr int ENDURANCE = 6;
constexpr int TOUGHENING = 7;

using Scene = test::FakeLayer;

class Buildings : public test::PlayerTest {
 protected:
  static BuildingProxy& town() { return retrieveBuildingProxy(); }
  static const BuildingDataVO& castle() { return *town().dataBuildingByID(CASTLE); }

  // The login after the last grant makes the client start from the granted state.
  void have(std::initializer_list<std::string_view> grants) {
    for (const std::string_view words : grants) grant(words);
    login();
  }
  // Its sixth level takes 80 seconds and 178 wood.
  void startCastle() {
    have({"level 10", "building 1005 5"});
    town().reqStartUpgrade(CASTLE);
    settle();
  }
};

// The price is half a diamond for each started minute, rounded up. Up to 300 seconds are free, but
// one second more prices the whole time: 301 seconds are 6 started minutes, so 3, and 3601 are 61,
// so 31. timeConvertFee() knows no free time: 121 seconds are 3 started minutes, 1.5 rounded up to
// 2.
TEST_F(Buildings, TimeIsPricedByStartedMinutesBeyondTheFreeTime) {
  for (const auto& [seconds, fee] : {std::pair{0, 0}, {300, 0}, {301, 3}, {3600, 30}, {3601, 31}}) {
    EXPECT_EQ(town().diamondTimeToFee(seconds), fee) << seconds;
  }
  EXPECT_EQ(town().timeConvertFee(121), 2);
}

TEST_F(Buildings, AnImmediateUpgradeCostsWhatTheFeeSays) {
  // Items 1, 2 and 3 are diamonds, gold and wood, set to exact amounts so that the fee below can
  // be checked to the unit.
  have({"level 11", "building 1005 10", "exactly 1 100", "exactly 2 150", "exactly 3 448"});
  const UpgradeFee fee = *town().checkBuildingUpgradeFee(CASTLE);
  EXPECT_EQ(fee.gold.number, 750);
  EXPECT_EQ(fee.stuff_total, 8);
  EXPECT_EQ(fee.all_stuff_total, 9 + 45);
  EXPECT_EQ(fee.total, 8 + 9);
  // The answer is the diamond price of the missing materials, the same 8 as stuff_total, and not a
  // plain yes.
  EXPECT_EQ(town().checkCanUpgradeBuilding(CASTLE), 8);

  town().reqImmediateUpgrade(CASTLE, Immediate::AT_ONCE);
  settle();
  EXPECT_EQ(castle().cur_level, 11);
  // The total is 8 for materials and 9 more, so 83 of the 100 diamonds are left.
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), 100 - fee.total);
  EXPECT_EQ(retrievePlayerProxy().playerWood(), 0);
  EXPECT_THAT(floated, IsEmpty());
  // The castle now stands at level 11, the player's own level, and may not pass it.
  EXPECT_FALSE(town().checkCanUpgradeBuilding(CASTLE));
}

// On a new player the castle may rise and the altar may not; one castle level turns both answers
// round. The level rule is separate from the lock, so the altar passes the first check and still
// fails the second. The highest castle level follows the player's level from 0 and stops at 70.
TEST_F(Buildings, TheCastleFollowsThePlayerAndTheOthersFollowTheCastle) {
  EXPECT_TRUE(town().checkUpgradeByLevel(CASTLE));
  EXPECT_FALSE(town().checkUpgradeByLevel(BUILDING_ALTAR_ID));
  EXPECT_TRUE(town().checkHasCanUpgradeBuilding());
  have({"building 1005 1"});
  EXPECT_FALSE(town().checkUpgradeByLevel(CASTLE));
  EXPECT_TRUE(town().checkUpgradeByLevel(BUILDING_ALTAR_ID));
  EXPECT_FALSE(town().checkCanUpgradeBuilding(BUILDING_ALTAR_ID)) << "it is still locked";
  EXPECT_FALSE(town().checkCanUpgradeBuilding(1012));
  EXPECT_EQ(town().maxLevelCastleByCurPlayerLevel(0), 0);
  EXPECT_EQ(town().maxLevelCastleByCurPlayerLevel(12), 12);
  EXPECT_EQ(town().maxLevelCastleByCurPlayerLevel(999), 70);
}

TEST_F(Buildings, AGainedPlayerLevelMarksTheLockedBuildingsOfThatLevelAndFetchesAgain) {
  have({"level 7"});
  ASSERT_FALSE(town().dataBuildingByID(BUILDING_GOLD_ORE_ID)->unlock);
  // Marks the buildings first and then fetches; the data counts as not ready until the reply is
  // in.
  town().onPlayerLvChange();
  EXPECT_FALSE(town().dataReady());
  settle();
  EXPECT_TRUE(town().dataReady());
  EXPECT_TRUE(town().dataBuildingByID(BUILDING_GOLD_ORE_ID)->is_new) << "a fetch keeps the mark";
  EXPECT_FALSE(town().dataBuildingByID(1009)->is_new) << "it opens at another level";
}

TEST_F(Buildings, ATimedUpgradeCountsDownFinishesItselfAndUnlocksOthers) {
  // The phone has to be in place before the upgrade starts, or the notice scheduled at the start
  // would not be recorded.
  const auto& phone = test::RecordingPhone::install(PLATFORM_ANDROID);
  startCastle();
  EXPECT_EQ(town().workers()[0].work_id, CASTLE);
  EXPECT_FALSE(town().checkHaveFreeQueue());
  // The notice carries 85, five more than the 80 seconds of the upgrade, and the building's id, by
  // which it is removed again at the finish.
  EXPECT_THAT(phone.calls, Contains(HasSubstr("your Castle.,85,1005")));
  const auto& changes = hear(NOTI_BUILDING_INFO_CHANGED);
  const auto& finished = hear(NOTI_BUILDING_UPGRADE_FINISH);

  run(40);
  // 40 of 80 seconds are 50 percent; the tolerance takes up the ticks spent in settle().
  EXPECT_NEAR(town().workers()[0].progress, 50, 2);
  // The clock is now at 81 seconds, just past the end, and the test itself asks for no finish.
  run(41);
  EXPECT_THAT(finished, ElementsAre(CASTLE));
  ASSERT_EQ(changes.size(), 2U);
  // The second change names the buildings that the sixth castle level unlocked.
  EXPECT_THAT(changes[1].ids, ElementsAre(1003, 1011));
  EXPECT_TRUE(town().dataBuildingByID(1011)->unlock);
  EXPECT_TRUE(castle().is_need_play_up && town().workers()[0].isFree());
  EXPECT_THAT(floated, ElementsAre(tr("BUILDING_UPGRAND_FINISH", 6, "Castle")));
  EXPECT_THAT(phone.calls.back(), HasSubstr("removeLocalNotification(1005"));
}

TEST_F(Buildings, AnUpgradeGoesOnAcrossARestartAndTimeInTheBackground) {
  restartOnDisk();
  startCastle();
  run(30);
  restartOnDisk();
  EXPECT_TRUE(castle().cur_is_upgrading && town().workers()[0].isWorking());
  // 80 less the 30 that ran leaves 50, and the restart itself takes a little more. The 20 skipped
  // seconds then come off in one step, without ticks in between.
  EXPECT_NEAR(castle().upgrade_remain_time, 48, 3);
  scheduler().skipTime(20);
  settle();
  EXPECT_NEAR(castle().upgrade_remain_time, 28, 3);
}

TEST_F(Buildings, AGrantedUpgradeRunsAsIfThePlayerHadStartedIt) {
  have({"level 10", "building 1005 5", "upgrading 1005"});
  EXPECT_TRUE(castle().cur_is_upgrading && town().workers()[0].isWorking());
  EXPECT_NEAR(castle().upgrade_remain_time, 80, 3);
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), 50);
  // It is under way already; the only builder is busy.
  for (const std::string_view refused : {"grant upgrading 1005", "grant upgrading 1002"}) {
    // Asked of the server directly, since its answer of false is what is being checked.
    EXPECT_FALSE(server.control(utils::splitAtAny(refused, " "))) << refused;
  }
}

TEST_F(Buildings, AFinishWaitsForTheBattleAndItsTipForTheLoading) {
  startCastle();
  Scene fight("FightScene", {.is_fight_scene = true});
  Scene loading("LoadingScene", {.is_loading_scene = true});
  Scene map("BigMapScene", {});
  retrieveUIManagerProxy().onSceneChange(fight);
  town().setAutoUpEnabled(false);
  // Ten seconds past the end, yet the level stays at 5.
  run(90);
  EXPECT_EQ(castle().cur_level, 5);

  town().setAutoUpEnabled(true);
  settle();
  // Leaving the fight is enough for the finish to count, but its tip waits for a scene that is not
  // loading. Entering the map twice shows that the tip is not repeated.
  retrieveUIManagerProxy().onSceneChange(loading);
  EXPECT_EQ(castle().cur_level, 6);
  EXPECT_THAT(floated, IsEmpty());
  retrieveUIManagerProxy().onSceneChange(map);
  retrieveUIManagerProxy().onSceneChange(map);
  EXPECT_EQ(floated.size(), 1U);
  // The three scenes are locals and the fixture outlives them, so the manager is reset before they
  // go.
  retrieveUIManagerProxy().reset();
}

TEST_F(Buildings, ARefusedFinishIsShownOnceAndMendedByOneFetch) {
  startCastle();
  // One order for each refusal. The first refused finish shows a tip and fetches; the fetch finds
  // the upgrade due and tries again, which uses up the second. The later checkAllBuilding() meets
  // no ordered failure and the level rises.
  control("fail CSBuildingCmd_UpDone 1000111");
  control("fail CSBuildingCmd_UpDone 1000111");
  run(85);
  EXPECT_EQ(floated.size(), 2U) << "the second refusal follows the fetch too closely for another";
  EXPECT_TRUE(castle().cur_is_upgrading);
  town().checkAllBuilding();
  settle();
  EXPECT_EQ(castle().cur_level, 6);
}

// Each half runs to 90 seconds, past the 80 the upgrade takes. In the first there is nothing left
// to finish after the cancel. In the second the finish is held back, bought with FINISH, and then
// let loose: a second finish would be refused and float a tip, so the empty list matters as much
// as level 6.
TEST_F(Buildings, ACancelledOrBoughtUpgradeIsNotFinishedAgain) {
  startCastle();
  town().reqCancelUpgrade(CASTLE);
  run(90);
  EXPECT_EQ(castle().cur_level, 5);
  EXPECT_TRUE(town().checkHaveFreeQueue());

  town().reqStartUpgrade(CASTLE);
  town().setAutoUpEnabled(false);
  run(90);
  town().reqImmediateUpgrade(CASTLE, Immediate::FINISH);
  settle();
  town().setAutoUpEnabled(true);
  settle();
  EXPECT_EQ(castle().cur_level, 6);
  EXPECT_THAT(floated, IsEmpty());
}

TEST_F(Buildings, ASecondUpgradeNeedsASecondBuilder) {
  startCastle();
  // Keeps the castle from finishing, so its builder stays busy for the whole test.
  town().setAutoUpEnabled(false);
  town().reqStartUpgrade(BUILDING_STORAGE_ID);
  settle();
  EXPECT_THAT(floated, ElementsAre("All of your builders are busy."));

  grant("exactly 1 500");
  town().reqAddQueue(BuilderQueue::DIAMOND);
  // Sent without waiting for the new builder; the requests are handled in the order they were
  // made.
  town().reqStartUpgrade(BUILDING_STORAGE_ID);
  settle();
  EXPECT_EQ(town().workers()[1].work_id, BUILDING_STORAGE_ID);
  EXPECT_FALSE(town().checkAddQueue(BuilderQueue::DIAMOND));
  EXPECT_TRUE(town().checkAddQueue(BuilderQueue::FIRST_RECHARGE));
  // The second builder took the whole 500. Its diamond offer is gone, while the one for the first
  // recharge still stands.
  EXPECT_EQ(retrievePlayerProxy().playerDiamond(), 0);
}

// The builder of the first recharge is refused before any recharge, and given once after one.
TEST_F(Buildings, TheFirstRechargeBuilderComesWithTheFirstRecharge) {
  startCastle();
  town().reqAddQueue(BuilderQueue::FIRST_RECHARGE);
  settle();
  EXPECT_TRUE(town().checkAddQueue(BuilderQueue::FIRST_RECHARGE)) << "no recharge yet";

  grant("recharge 60");
  town().reqAddQueue(BuilderQueue::FIRST_RECHARGE);
  town().setAutoUpEnabled(false);
  town().reqStartUpgrade(BUILDING_STORAGE_ID);
  settle();
  EXPECT_FALSE(town().checkAddQueue(BuilderQueue::FIRST_RECHARGE));
  EXPECT_EQ(town().workers()[1].work_id, BUILDING_STORAGE_ID);
}

TEST_F(Buildings, UnknownIdsInAFetchAreSkipped) {
  // Replaces the fetch reply with an unknown building, an unknown training and a castle level
  // beyond the tables. The unknown ones are logged and skipped without spoiling the fetch. The
  // level is kept as sent, and what is looked up by it comes back empty.
  server.on(pb::CSBuildingCmd_Fetch, [](auto&, const auto&, pb::building::FetchRsp& reply) {
    reply.mutable_buildinginfo()->add_buildings()->set_id(77);
    auto& known = *reply.mutable_buildinginfo()->add_buildings();
    known.set_id(CASTLE);
    known.set_lv(9999);
    reply.mutable_traininginfo()->add_trainings()->set_trainingtype(88);
  });
  const LogCapture log;
  town().reqFetchBuilding();
  settle();
  EXPECT_TRUE(log.contains("building 77") && log.contains("training 88"));
  EXPECT_TRUE(town().dataReady());
  EXPECT_EQ(town().upQueueData().max_num, 1);
  EXPECT_EQ(town().levelCastle(), 9999);
  EXPECT_FALSE(castle().effectByCurrentLevel() || town().checkBuildingUpgradeFee(CASTLE));
}

TEST_F(Buildings, EffectsFollowTheKindOfBuilding) {
  // Dereferences the results directly, so it must be called with a known building and a level the
  // tables have.
  const auto effect = [](int id, int level) { return *town().dataBuildingByID(id)->effectByLevel(level); };
  const BuildingEffect::Value protection = effect(BUILDING_STORAGE_ID, 0).values.at(3);
  EXPECT_EQ(formatText(protection.format, protection.value), "75.0%");
  EXPECT_EQ(effect(BUILDING_GOLD_ORE_ID, 1).item_num, 400);
  EXPECT_EQ(effect(BUILDING_ALTAR_ID, 0).values.at(0).value, 28);
  EXPECT_EQ(effect(BUILDING_MAGIC_ID, 1).newcards.size(), town().listMagicItemsByOpenLevel(1).size());
}

TEST_F(Buildings, TrainingNeedsTheGroundOrItsParentAndStrengthensTheHeroes) {
  EXPECT_TRUE(town().checkCanTrainingByLevel(ENDURANCE).is("BUILDING_TRAIN_BUILDING_LEVEL_LIMIT"));
  EXPECT_TRUE(town().checkCanTrainingByLevel(99).is("BUILDING_TRAIN_DATA_ERROR"));
  have({"building 1004 1", "exactly 2 250", "deck 2", "card 2 40"});
  // The ground's level is enough by now; what is lacking is the level of the parent training.
  EXPECT_TRUE(town().checkCanTrainingByLevel(TOUGHENING).is("BUILDING_TRAIN_NEED_TRAIN_LEVEL_LIMIT"));
  EXPECT_EQ(town().dataTrainItem(TOUGHENING)->parent, ENDURANCE);
  EXPECT_EQ(town().checkTrainFeeByResource(ENDURANCE), 3);
  // Taken before the training as a plain number, to compare with the rebuilt card below.
  const double hp = retrieveDeckProxy().dataCardUnitByID(2)->baseProperty().hp;
  const auto& upgraded = hear(NOTI_BUILDING_TRAIN_UPGRADE);

  town().reqImmediateTrain(ENDURANCE, Immediate::AT_ONCE);
  settle();
  EXPECT_THAT(upgraded, ElementsAre(ENDURANCE));
  EXPECT_EQ(floated.size(), 1U);
  EXPECT_TRUE(town().isUnlockTrain(TOUGHENING));
  EXPECT_EQ(town().additionByPropertyID(PROP_HP), 40);
  EXPECT_EQ(town().trainBuildingAvgLevel(), 1);
  // The training bonus reaches the card's base property, so the deck follows the buildings.
  EXPECT_GT(retrieveDeckProxy().dataCardUnitByID(2)->baseProperty().hp, hp);

  // 60 is the last level, where there is nothing more to pay for.
  have({"training 6 60"});
  EXPECT_TRUE(town().checkCanTrainingByLevel(ENDURANCE).is("BUILDING_TRAIN_MAX_LEVEL"));
  EXPECT_EQ(town().checkTrainFeeByResource(ENDURANCE), 0);
}

TEST_F(Buildings, AStartedTrainingFinishesItselfUnlessItIsCancelled) {
  have({"building 1004 5", "exactly 2 5000"});
  // A training can finish within one settle(), as the second half shows, so it is held back until
  // it has been cancelled.
  town().setAutoUpEnabled(false);
  town().reqStartTrain(ENDURANCE);
  settle();
  EXPECT_TRUE(town().dataTrainItem(ENDURANCE)->is_upgrading);
  town().reqCancelTrain(ENDURANCE);
  settle();
  town().setAutoUpEnabled(true);
  settle();
  EXPECT_EQ(town().dataTrainItem(ENDURANCE)->train_level, 0);

  town().reqStartTrain(ENDURANCE);
  settle();
  EXPECT_EQ(town().dataTrainItem(ENDURANCE)->train_level, 1);
  EXPECT_FALSE(town().dataTrainItem(ENDURANCE)->is_upgrading);
}

TEST_F(Buildings, TheTrainingBonusTablesSumTheirRows) {
  service<ConfigReader>().put(BUILDING_LV_INFO, {.id = 1004003,
                                                 .building_id = BUILDING_TRAIN_ID,
                                                 .building_lv = 3,
                                                 .prop_type = {PROP_HP, PROP_AD, PROP_HP},
                                                 .prop_value = {10, 20, 30},
                                                 .prop_num = {1, 2, 3}});
  // Both PROP_HP columns count and the PROP_AD one between them does not: values 10 + 30, percents
  // 1 + 3.
  EXPECT_EQ(getGrowthByBuildingLevel(3, "hp").value, 40);
  EXPECT_EQ(getGrowthByBuildingLevel(3, "hp").percent, 4);
  // No level at all gives zero growth instead of a failure.
  EXPECT_EQ(getGrowthByBuildingLevel(std::nullopt, "hp").value, 0);
  EXPECT_EQ(getTrainingProperty(2).arm, 2 * 80);
  EXPECT_EQ(getTrainingProperty(0), PropertySet::zero());
}

TEST_F(Buildings, TheCollegeOpensVisibleMagicByItsLevel) {
  service<ConfigReader>().put(MAGIC_DATA_CONFIG, {.magic_id = 1900, .open_lv = 2, .visble = 1});
  // With visble left at its default this magic is not listed, so no college level opens it.
  service<ConfigReader>().put(MAGIC_DATA_CONFIG, {.magic_id = 1901});
  have({"building 1003 1"});
  EXPECT_FALSE(town().isUnlockMagic(1900));
  have({"building 1003 2"});
  EXPECT_TRUE(town().isUnlockMagic(1900));
  // Unlocked means that it may be learned; its own level is still 0.
  EXPECT_EQ(town().dataMagicItem(1900)->levelCurrent(), 0);
  EXPECT_FALSE(town().dataMagicItem(1901) || town().isUnlockMagic(1901));
}

}  // namespace
}  // namespace tarvo
