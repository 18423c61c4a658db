#include "models/forever_fight/forever_fight_proxy.h"

#include "models/bag/chest_routes.h"
#include "models/fight/routes.h"
#include "models/forever_fight/notifications.h"
#include "models/forever_fight/routes.h"
#include "models/loading/routes.h"
#include "models/player/player_proxy.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

using ::testing::ElementsAre;

class ForeverFight : public test::PlayerTest {
 protected:
  ForeverFight() {
    grant("level 30");
    // This gives the player the cards that saveDeck() names later. The mode's own deck stays empty
    // until it is saved.
    grant("deck 1 2 3 514");
  }
  static ForeverFightProxy& mode() { return retrieveForeverFightProxy(); }
  void fetch(bool open = true) {
    mode().reqFetchData(open);
    settle();
  }
  void saveDeck(const std::vector<int>& ids) {
    mode().reqSetDeck(ids);
    settle();
  }
  // A battle whose start the stand-in took, reported as having passed this wave.
  void battle(int wave) {
    mode().reqStartFight();
    settle();
    mode().reqEndFight(wave);
    settle();
  }
};

TEST_F(ForeverFight, OpensAtItsLevelAndFetchesOnceQuietly) {
  grant("level 24");
  EXPECT_TRUE(mode().isOpenSys().is("FOREVER_FIGHT_SYS_OPEN_TIPS"));
  // Below the opening level the quiet fetch does nothing, so no data is ready and there are no
  // attempts.
  mode().tryFetchData();
  settle();
  EXPECT_FALSE(mode().dataReady());
  EXPECT_FALSE(mode().timesFight());
  grant("level 30");
  mode().tryFetchData();
  settle();
  EXPECT_TRUE(mode().dataReady());
  // tryFetchData() fills the data without opening the scene, whereas fetch() asks for the scene as
  // well.
  EXPECT_TRUE(openedWith(FOREVER_FIGHT_INFO_SCENE).empty());
  EXPECT_EQ(mode().timesFight(), 2);
  EXPECT_EQ(mode().levelMaxPass(), 0);
  fetch();
  EXPECT_EQ(openedWith(FOREVER_FIGHT_INFO_SCENE).size(), 1U);
}

TEST_F(ForeverFight, StartWaveFollowsTheLevelBandThenTheBestWave) {
  grant("level 33");
  fetch();
  EXPECT_EQ(mode().levelStartFight(), 31);
  // Without a best wave the start comes from the level band, 31 at level 33. After that it is the
  // first wave of the block of five before the one that holds the best: 23 lies in 21 to 25, so
  // the start is 16. This holds even where it falls below the band's start.
  for (const auto& [best, start] : std::vector<std::pair<int, int>>{{10, 1}, {11, 6}, {15, 6}, {16, 11}, {23, 16}}) {
    grant("forever_fight " + std::to_string(best));
    fetch(false);
    EXPECT_EQ(mode().levelStartFight(), start) << best;
  }
}

TEST_F(ForeverFight, DeckKeepsOwnedCardsInOrderWithTheLordFromAnywhereInTheList) {
  saveDeck({3, 514, 1});
  fetch();
  // The lord is picked out by its id wherever it stands, and the other cards keep the order in
  // which they were saved.
  EXPECT_THAT(mode().deckVO().getCardIds(), ElementsAre(3, 1));
  EXPECT_EQ(mode().deckVO().getLairdID(), 514);
  EXPECT_TRUE(mode().isCanFight());
}

TEST_F(ForeverFight, GatesNameTheirReasonsDeckFirst) {
  fetch();
  EXPECT_TRUE(mode().isCanFight().is("FOREVER_FIGHT_DECK_EMPTY_TIPS"));
  EXPECT_TRUE(mode().isCanSweep().is("FOREVER_FIGHT_CAN_NOT_SWEEP_TIPS"));
  // A high best wave is enough for sweeping, even though no deck has been saved here.
  grant("forever_fight 60");
  fetch(false);
  EXPECT_TRUE(mode().isCanSweepByPassWave());
  EXPECT_TRUE(mode().isCanSweep());
}

TEST_F(ForeverFight, ABattleCountsOnceReportedAndRaisesTheBest) {
  saveDeck({1, 2, 514});
  grant("forever_fight 5");
  fetch();
  battle(7);
  EXPECT_EQ(mode().levelMaxPass(), 7);
  // Each reported battle spends one of the 2 attempts, won or lost, so the next report leaves
  // none.
  EXPECT_EQ(mode().timesFight(), 1);
  ASSERT_EQ(openedWith(FOREVER_FIGHT_WIN_LAYER).size(), 1U);
  EXPECT_EQ(openedWith(FOREVER_FIGHT_WIN_LAYER)[0].wave, 7);
  EXPECT_FALSE(openedWith(FOREVER_FIGHT_WIN_LAYER)[0].item_list.empty());
  battle(0);  // no wave of this battle passed: the server credits none
  EXPECT_EQ(mode().levelMaxPass(), 7);
  EXPECT_EQ(mode().timesFight(), 0);
  ASSERT_EQ(openedWith(FIGHT_LOSE_LAYER).size(), 1U);
  EXPECT_FALSE(openedWith(FIGHT_LOSE_LAYER)[0].retry_enabled);
  EXPECT_TRUE(mode().isCanFight().is("FOREVER_FIGHT_TIMES_NOT_ENOUGH_TIPS"));
}

// A newcomer starts at the wave of their level band, and the waves below it are not theirs: a battle that passes none
// of its own credits nothing, and the next starts there again.
TEST_F(ForeverFight, ANewcomerIsCreditedOnlyTheWavesOfTheBandThatTheyPass) {
  grant("level 40");
  saveDeck({1, 2, 514});
  fetch();
  ASSERT_EQ(mode().levelStartFight(), 51);
  // Wave 50 lies just below the start at 51, so it counts as passing nothing and leads to the lose
  // screen.
  battle(50);
  EXPECT_EQ(mode().levelMaxPass(), 0);
  EXPECT_EQ(openedWith(FIGHT_LOSE_LAYER).size(), 1U);
  EXPECT_EQ(mode().levelStartFight(), 51);
  battle(53);
  EXPECT_EQ(mode().levelMaxPass(), 53);
  ASSERT_EQ(openedWith(FOREVER_FIGHT_WIN_LAYER).size(), 1U);
  EXPECT_EQ(openedWith(FOREVER_FIGHT_WIN_LAYER)[0].wave, 53);
  // The best wave of 53 now sets the start: its block is 51 to 55, and the one before begins at
  // 46, lower than the band's 51.
  EXPECT_EQ(mode().levelStartFight(), 46);
}

// A refused report leaves the battle where it is: the pause dialog can end it again or leave it.
TEST_F(ForeverFight, ARefusedReportStaysInTheBattle) {
  saveDeck({1, 2, 514});
  fetch();
  mode().reqStartFight();
  settle();
  control("fail CSFightToEndCmd_EndFight 1000109");
  // Starting the battle may have opened a loading scene already, so the count is taken here and
  // only a new one would show up.
  const std::size_t loadings = openedWith(LOADING_SCENE).size();
  mode().reqEndFight(4);
  settle();
  EXPECT_EQ(openedWith(LOADING_SCENE).size(), loadings);
  EXPECT_TRUE(openedWith(FOREVER_FIGHT_WIN_LAYER).empty());
  EXPECT_EQ(mode().levelMaxPass(), 0);
  // The failure was set for one report only, and the battle is still running, so the same report
  // can be sent again and succeeds.
  mode().reqEndFight(4);
  settle();
  EXPECT_EQ(openedWith(FOREVER_FIGHT_WIN_LAYER).size(), 1U);
}

TEST_F(ForeverFight, SweepsSpendAnAttemptAndKeepTheBest) {
  grant("forever_fight 60");
  fetch();
  const int& changes = hear(NOTI_FOREVER_FIGHT_CHANGE);
  mode().reqSweeping();
  settle();
  EXPECT_EQ(mode().timesFight(), 1);
  // A sweep costs an attempt like a battle but leaves the best wave unchanged.
  EXPECT_EQ(mode().levelMaxPass(), 60);
  EXPECT_EQ(changes, 1);
}

TEST_F(ForeverFight, WaveChestsAreClaimedInOrderOnceReached) {
  fetch();
  EXPECT_EQ(mode().levelNextAward(), 5);
  EXPECT_FALSE(mode().isCanGetAward());
  grant("forever_fight 12");
  fetch(false);
  EXPECT_TRUE(mode().isCanGetAward());
  mode().reqGetAward();
  settle();
  // Wave 12 has passed the chests at 5 and 10, yet one request takes only the next one due, so the
  // chest at 10 is still waiting.
  EXPECT_EQ(mode().levelNextAward(), 10);
  ASSERT_EQ(openedWith(CHEST_OPEN_LAYER).size(), 1U);
  EXPECT_EQ(openedWith(CHEST_OPEN_LAYER)[0].chest_type, 2);
  mode().reqGetAward(15);  // out of order
  settle();
  EXPECT_EQ(mode().levelNextAward(), 10);
  EXPECT_FALSE(floated.empty());
}

TEST_F(ForeverFight, BlessingsAreThreeDifferentRows) {
  // The draw is random, so it is repeated to give a duplicate a fair chance to appear.
  for (int draw = 0; draw < 20; ++draw) {
    const auto buffs = ForeverFightProxy::randomBuffs();
    ASSERT_EQ(buffs.size(), 3U);
    EXPECT_NE(buffs[0], buffs[1]);
    EXPECT_NE(buffs[1], buffs[2]);
    EXPECT_NE(buffs[0], buffs[2]);
  }
}

TEST_F(ForeverFight, TheRankingFillsItsRewardedPlacesAndNamesThePlaceToReach) {
  grant("activity 16 17");
  grant("forever_fight 40");
  mode().reqOpenActivityLayer();
  settle();
  ASSERT_EQ(openedWith(ACTIVITY_FOREVER_FIGHT_LAYER).size(), 1U);
  const auto& rows = mode().listActivityRankData();
  ASSERT_EQ(rows.size(), 10U);
  EXPECT_EQ(rows[0].entry.uid, retrievePlayerProxy().playerUID());
  EXPECT_EQ(rows[0].entry.rank_value, 40);
  // Places that nobody holds are filled with uid 0, but keep their rank and rewards so that the
  // list can show what they are worth.
  EXPECT_EQ(rows[9].entry.uid, 0);
  EXPECT_EQ(rows[9].entry.rank, 10);
  EXPECT_FALSE(rows[9].drop_items.empty());
  EXPECT_EQ(mode().rankActivity(), 1);
  EXPECT_EQ(mode().waveActivity(), 40);
  // At the top there is no place above to name, so the offset is 0.
  EXPECT_EQ(mode().rankActivityOffset(), 0);
  EXPECT_EQ(mode().waveActivityOffset(), 1);
}

TEST_F(ForeverFight, ThePlaceToReachIsTheOneAboveWithTheWavesThatPartThem) {
  grant("activity 16 17");
  for (const auto& [name, waves] : std::vector<std::pair<std::string, int>>{{"Brannoc", 50}, {"Sefa", 30}}) {
    control("scripted " + name);
    control("as " + name + " grant forever_fight " + std::to_string(waves));
  }
  // The player's 20 waves rank below the other two, with 50 and 30. The place to reach is second,
  // and passing it takes 30 - 20 + 1 = 11 waves.
  grant("forever_fight 20");
  mode().reqOpenActivityLayer();
  settle();
  EXPECT_EQ(mode().rankActivity(), 3);
  EXPECT_EQ(mode().rankActivityOffset(), 2);
  EXPECT_EQ(mode().waveActivityOffset(), 11);
  EXPECT_EQ(mode().listActivityRankData()[0].entry.rank_value, 50);
}

TEST_F(ForeverFight, SupplyGiftsAskWhenStaleAndAreTakenOnce) {
  grant("activity 16 17");
  grant("forever_fight 40");
  mode().reqOpenActivityLayer();
  settle();
  EXPECT_TRUE(mode().listActivitySupplyData().empty());  // stale: asked for
  // The request is already on its way, but its reply comes with settle(), so listening from here
  // still catches the change.
  const int& changes = hear(NOTI_FOREVER_FIGHT_ACTIVITY_CHANGE);
  settle();
  EXPECT_EQ(changes, 1);
  const auto gifts = mode().listActivitySupplyData();
  ASSERT_EQ(gifts.size(), 5U);
  EXPECT_TRUE(gifts[0]->isCanGet());
  EXPECT_TRUE(gifts[1]->isCanGet());
  EXPECT_FALSE(gifts[2]->isDone());
  EXPECT_FALSE(gifts[0]->drop_items.empty());
  // The id is kept because taking the gift moves it to the end of the list, where index 0 no
  // longer finds it.
  const int first = gifts[0]->id;
  mode().reqGetActivitySupply(first);
  settle();
  EXPECT_TRUE(mode().dataActivitySupplyByID(first)->isGot());
  EXPECT_EQ(mode().listActivitySupplyData().back()->id, first);  // taken ones last
  // Taking the same gift again is refused, and the player is told.
  mode().reqGetActivitySupply(first);
  settle();
  EXPECT_FALSE(floated.empty());
}

}  // namespace
}  // namespace tarvo
