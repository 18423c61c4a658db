/*
 * Drives the arena mode's proxy through its requests: opening the hall, saving lines, buying
 * attempts, fighting a run of matches, replaying it and collecting coins. Tests prepare state with
 * grant, config rows and control, send a request, and call settle so that the reply is in before
 * they check. Fights go through waitForFight and endMatch, while the manager proxy tracks whether
 * another match is pending. Results are mostly read from the proxies and from the layers, floated
 * messages and notifications that the fixture collects.
 */
#include "models/master_arena/ma_proxy.h"

#include "base/runtime.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/unit_data.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/id_ranges.h"
#include "config/tables/master_arena_robots.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/sys_open_config.h"
#include "models/bag/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/multi_deck_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/master_arena/master_arena_manager_proxy.h"
#include "models/master_arena/notifications.h"
#include "models/master_arena/routes.h"
#include "proto/master_arena.h"
#include "tests/support/models/fight_fixture.h"

namespace tarvo {
namespace {

MAProxy& master() { return retrieveMAProxy(); }
MasterArenaManagerProxy& manager() { return retrieveMasterArenaManagerProxy(); }

// Adds the set-up shared by the tests that fight or edit decks. The mode's row and the player's
// level and cards must be in place before the lines are filled and the hall is opened.
class MasterArenaTest : public test::FightTest {
 protected:
  // Without this row the mode stays closed at any level; with it, it opens from level 30.
  void openMode() { service<ConfigReader>().put(SYS_OPEN_CONFIG, 14, SysOpenRow{.id = 14, .open_lv = 30}); }

  // One card a line, the same in attack and defence, saved.
  void fillLines() {
    const std::vector<CardPtr> cards = retrieveDeckProxy().getCardLibrary();
    // A failed ASSERT returns from this helper only, so the calling test would carry on without
    // its lines.
    ASSERT_GE(cards.size(), 3u);
    for (int type = 1; type <= 2; ++type) {
      for (int line = 1; line <= 3; ++line) master().getDeckVO(type, line)->unit_list = {cards[line - 1]};
    }
    // Writing to unit_list directly does not go through an editor, so the change is flagged by
    // hand. The first save goes out; a second one, asked for before the reply, reports false.
    master().setNeedSave();
    EXPECT_TRUE(master().reqSaveDeck());
    EXPECT_FALSE(master().reqSaveDeck());
    settle();
  }

  // The mode open at its level with a card in every line, the hall open.
  void openWithLines() {
    openMode();
    grant("level 30");
    grant("deck 1 2 3 514");
    fillLines();
    // This opens MA_LAYER once, so tests in which the hub comes back expect a count of two.
    master().reqOpenArenaLayer();
    settle();
  }
};

// The best card of a set: the most in one match wins, neither summoned units nor magic cards count, a tie keeps the
// first met, and a set in which the player's side dealt nothing has none.
TEST(BestCardOfMatches, TakesTheMostInOneMatchOfTheCardsThatCount) {
  const auto card = [](int id, UnitType type = UNIT_TYPE_NORMAL) {
    auto data = std::make_shared<UnitData>();
    data->id = id;
    data->unit_type = type;
    return data;
  };
  // Builds one match's record, with each hit entered under its own entity number, counted from 1,
  // on the player's side.
  const auto match = [](std::vector<StatisticEntry> hits) {
    StatisticRecord record;
    int entity = 0;
    for (StatisticEntry& hit : hits) record[CAMP_PLAYER][static_cast<int>(Statistic::HIT)][++entity] = std::move(hit);
    return record;
  };
  EXPECT_EQ(bestCardOfMatches({}), std::nullopt);
  // An entry with no damage counts the same as no entry, so there is no best card.
  EXPECT_EQ(bestCardOfMatches({match({{.value = 0, .card = card(1)}})}), std::nullopt);
  // The summoned 500 and the magic 400 are left out, leaving 90, 60 and 120. Card 1 has 150 over
  // both matches, but single matches are compared, so card 3 wins with 120.
  EXPECT_EQ(bestCardOfMatches({match({{.value = 90, .card = card(1)},
                                      {.value = 500, .card = card(2), .summoned = true},
                                      {.value = 400, .card = card(1001, UNIT_TYPE_MAGIC)}}),
                               match({{.value = 60, .card = card(1)}, {.value = 120, .card = card(3)}})}),
            3);
  EXPECT_EQ(bestCardOfMatches({match({{.value = 70, .card = card(4)}}), match({{.value = 70, .card = card(5)}})}), 4);
}

// Each check isolates one condition: first the level without the row, then both, then the row with
// the level one short.
TEST_F(MasterArenaTest, TheModeOpensOnlyWithItsRowAndAtItsLevel) {
  grant("level 30");
  EXPECT_FALSE(master().checkOpenLevel());
  openMode();
  EXPECT_TRUE(master().checkOpenLevel());
  grant("level 29");
  EXPECT_FALSE(master().checkOpenLevel());
}

TEST_F(MasterArenaTest, TheHallOpensWithoutWaitingForItsLog) {
  openMode();
  grant("level 30");
  // The failure is armed before the hall is requested, because opening it also asks for the log.
  control("fail CSMasterArenaCmd_FetchLog 1000109");
  master().reqOpenArenaLayer();
  settle();
  EXPECT_EQ(openedWith(MA_LAYER).size(), 1u);
}

// A reply without a video plays nothing and says nothing; one that holds no record to replay says so.
TEST_F(MasterArenaTest, AMissingVideoShowsNothingAndAnUnreadableOneSaysSo) {
  master().playVideo("");
  settle();
  EXPECT_TRUE(floated.empty());
  master().playVideo("no record");
  settle();
  EXPECT_THAT(floated, testing::ElementsAre(tr("ARENA_VIDEO_UNREADABLE")));
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), nullptr);
}

// The town asks for the own data only while they are not in, and opening the hall brings them in.
TEST_F(MasterArenaTest, TheTownAsksForTheOwnDataOnlyUntilTheyAreIn) {
  openMode();
  grant("level 30");
  int asked = 0;
  // Counts the requests on the server's side, so only those that were really sent are seen.
  server.on(pb::CSMasterArenaCmd_FetchSelf, [&](devserver::Call&, const auto&, auto&) { ++asked; });
  master().tryFetchSelfInfo();
  settle();
  master().tryFetchSelfInfo();
  EXPECT_EQ(asked, 1);
  master().reqOpenArenaLayer();
  settle();
  ASSERT_EQ(openedWith(MA_LAYER).size(), 1u);
  master().tryFetchSelfInfo();
  settle();
  EXPECT_EQ(asked, 2);
}

// The editor changes the hall's own lines, so a swap is what the save sends, lords and all.
TEST_F(MasterArenaTest, SwappedLinesAreSavedInTheirNewPlaces) {
  openWithLines();
  // Returns the card ids by value, so the lists taken before the swap are not changed by it.
  const auto ids = [](int type) {
    std::vector<std::vector<int>> lines;
    for (int line = 1; line <= 3; ++line) lines.push_back(master().getDeckVO(type, line)->getCardIds());
    return lines;
  };
  const std::vector<std::vector<int>> attack = ids(1);
  const std::vector<std::vector<int>> defence = ids(2);
  master().reqOperateDeck();
  UIMultiDeckProxy& editor = retrieveUIMultiDeckProxy();
  editor.setLaird(DECK_TYPE::DEFENCE, 3, 514);
  editor.exchangeDeck(DECK_TYPE::ATTACK, 1, 2);
  editor.exchangeDeck(DECK_TYPE::DEFENCE, 2, 3);
  editor.reqSaveDeck();
  settle();
  // Fetching the decks again makes the checks below read what the server stored, not what the
  // editor left in memory.
  master().reqFetchDeck();
  settle();
  EXPECT_EQ(ids(1), (std::vector{attack[1], attack[0], attack[2]}));
  EXPECT_EQ(ids(2), (std::vector{defence[0], defence[2], defence[1]}));
  EXPECT_EQ(master().getDeckVO(2, 2)->getLairdID(), 514);
  EXPECT_EQ(master().getDeckVO(2, 3)->getLairdID(), 0);
}

TEST_F(MasterArenaTest, AnEmptyAttackLineIsReportedBeforeTheAttemptsAndPurchasesArePricedByTheirNumber) {
  openMode();
  grant("level 30");
  // No line holds a card yet, and this is the reason given although attempts are not the problem.
  EXPECT_EQ(master().checkCanChellenge().first, MAChallenge::NO_CARD);
  const MABuyOffer first = master().isCanBuyResetTimes();
  EXPECT_TRUE(first.can_buy);
  EXPECT_EQ(first.price, 50);
  master().reqOpenArenaLayer();
  settle();
  ASSERT_EQ(openedWith(MA_LAYER).size(), 1u);
  EXPECT_EQ(master().challengeCurTimes(), 5);
  grant("item 1 100");
  // One purchase raises the attempts from 5 to 6 and uses up the day's allowance, so the next
  // offer is refused.
  master().reqBuyTimes();
  settle();
  EXPECT_EQ(master().challengeCurTimes(), 6);
  // VIP 0 buys one a day.
  EXPECT_FALSE(master().isCanBuyResetTimes().can_buy);
  EXPECT_EQ(master().currentRank(), 201);  // below the two hundred robots
  EXPECT_EQ(master().coinRate(), 30);
}

TEST_F(MasterArenaTest, TwoWonMatchesEndTheRunWithTwoRecordsAndTheLogReplaysThem) {
  openWithLines();
  ASSERT_EQ(master().checkCanChellenge().first, MAChallenge::ALLOWED);
  // Kept from before the run, since winning changes the rank.
  const int own_rank = master().currentRank();
  const int& boards = hear(NOTI_MASTER_ARENA_RESULT_CHANGED);
  ASSERT_TRUE(master().reqPKStart(1));
  const FightPtr first = waitForFight();
  EXPECT_FALSE(first->params.battle.enemy.deck.empty());
  endMatch(first, true);
  EXPECT_EQ(boards, 1);
  // One win does not decide the run, so another match is waiting; the second win ends it.
  EXPECT_TRUE(manager().nextMatchPending());
  // The finished fight is passed in so that the wait is for the one after it.
  const FightPtr second = waitForFight(first);
  endMatch(second, true);
  EXPECT_EQ(boards, 1);  // none after the deciding match
  EXPECT_EQ(manager().matchsStatics().size(), 2u);
  const auto won = openedWith(MA_FIGHT_WIN_LAYER);
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0].oldrank, own_rank);
  // A smaller number is a better rank.
  EXPECT_LT(won[0].rank, own_rank);
  EXPECT_GT(won[0].honor.value_or(0), 0);

  master().reqFetchLog();
  settle();
  ASSERT_EQ(openedWith(MA_RECORD_LAYER).size(), 1u);
  // The run makes a single log entry although two matches were fought. Its seq is what the video
  // is requested by.
  ASSERT_EQ(master().listArenaRecordData().size(), 1u);
  EXPECT_TRUE(master().listArenaRecordData()[0].isRead());
  master().reqFetchVideo(master().listArenaRecordData()[0].seq);
  const FightPtr replay = waitForFight(second);
  EXPECT_TRUE(replay->params.battle.replay());
}

// A robot's cards are its enemy rows as they stand: a bonus that an enemy row gives a card made from its id alone is
// not theirs.
TEST_F(MasterArenaTest, ARobotFightsWithItsEnemyRowsAsTheyStand) {
  ConfigReader& config = service<ConfigReader>();
  // The rows are copied first because the loop below writes to the same table through put.
  std::vector<MasterArenaRobotsRow> robots(config.rows(MA_ROBOTS_CONFIG).begin(), config.rows(MA_ROBOTS_CONFIG).end());
  ASSERT_FALSE(robots.empty());
  // A copy under a new id carries the bonus, so the enemy row it came from stays as it was.
  PveEnemyRow stronger = *config.read(PVE_ENEMY_CONFIG, robots[0].npc_id[0]);
  stronger.id = 99000001;
  stronger.hp_up = 10000;
  stronger.atk_up = 5000;
  config.put(PVE_ENEMY_CONFIG, stronger);
  // Every robot gets the stronger row as its first enemy, so it does not matter which one is drawn
  // as a rival.
  for (MasterArenaRobotsRow& robot : robots) {
    robot.npc_id[0] = stronger.id;
    config.put(MA_ROBOTS_CONFIG, robot);
  }
  // The hall is opened only after the rows are changed, so the rivals and their cards come from
  // the altered tables.
  openWithLines();
  ASSERT_TRUE(utils::isRobotID(master().listChallengeData().at(0).player_uid));
  ASSERT_TRUE(master().reqPKStart(1));
  const FightPtr first = waitForFight();
  ASSERT_FALSE(first->params.battle.enemy.deck.empty());
  const BaseProperty& card = first->params.battle.enemy.deck[0].baseProperty();
  const CardPtr as_it_stands = UnitData::initialize(config, stronger);
  EXPECT_EQ(card.hp, as_it_stands->baseProperty().hp);
  EXPECT_EQ(card.ad, as_it_stands->baseProperty().ad);
  // Shows that the bonus does raise hp when a card is made from the id, so the equal values above
  // really mean it was not applied.
  EXPECT_LT(card.hp, UnitData::initializeByPveId(config, stronger.id)->baseProperty().hp);
}

TEST_F(MasterArenaTest, AFailedReportOfTheRoundOpensNoResultAndReopensTheHub) {
  openWithLines();
  ASSERT_TRUE(master().reqPKStart(1));
  const FightPtr first = waitForFight();
  endMatch(first, true);
  const FightPtr second = waitForFight(first);
  // Armed before the deciding match ends, since that is when the run is reported. The failed
  // report brings the hub back instead of the win layer.
  control("fail CSMasterArenaCmd_PKEnd 1000109");
  endMatch(second, true);
  EXPECT_TRUE(openedWith(MA_FIGHT_WIN_LAYER).empty());
  EXPECT_EQ(openedWith(MA_LAYER).size(), 2u);
}

TEST_F(MasterArenaTest, ARefusedStartFetchesTheRivalsAndAttemptsAgain) {
  openWithLines();
  const int& redrawn = hear(NOTI_MA_CHALLENGE_CHANGED);
  control("fail CSMasterArenaCmd_PKStart 1000109");
  // The call returns true because the request was sent; the refusal arrives only with the reply.
  // No fight is loaded, and the attempts still stand at 5.
  ASSERT_TRUE(master().reqPKStart(1));
  settle();
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), nullptr);
  EXPECT_EQ(redrawn, 1);
  EXPECT_EQ(master().challengeCurTimes(), 5);
}

TEST_F(MasterArenaTest, LeavingBetweenMatchesCancelsTheNextAndReopensTheHub) {
  openWithLines();
  ASSERT_TRUE(master().reqPKStart(1));
  const FightPtr first = waitForFight();
  // A single loss does not end the run either, so a next match is pending and can be cancelled.
  endMatch(first, false);
  ASSERT_TRUE(manager().nextMatchPending());
  // Calls the fight's own pause callback, the route by which the player leaves.
  first->params.fight_pause_cb(*first);
  EXPECT_FALSE(manager().nextMatchPending());
  // Lets time pass in which the next match would have loaded; the loaded fight is still the first.
  run(6);
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), first);
  EXPECT_EQ(openedWith(MA_LAYER).size(), 2u);
}

TEST_F(MasterArenaTest, RivalsChangeAtOnceAfterStartAndThenAfterTheCooldown) {
  openMode();
  grant("level 30");
  master().reqOpenArenaLayer();
  settle();
  EXPECT_TRUE(master().checkCanReplaceChallenge());
  master().reqChangeRival();
  settle();
  // The result doubles as a yes or no and as a reason, named by its text key when the change is
  // refused.
  EXPECT_TRUE(master().checkCanReplaceChallenge().is("ARENA_CANNOT_CHANGE_CHALLENGE"));
  run(10);
  EXPECT_TRUE(master().checkCanReplaceChallenge());
  EXPECT_FALSE(master().reqFetchMasterCoin());  // none has grown yet
}

TEST_F(MasterArenaTest, CoinsGrowByTheHourAtThePlacesRateAndAreCollectedOnce) {
  openMode();
  grant("level 30");
  master().reqOpenArenaLayer();
  settle();
  EXPECT_FALSE(master().fetchRed());
  // 7200 seconds are two hours, so at a rate of 30 an hour 60 coins should be waiting. The own
  // data is fetched again because the amount shown comes with it.
  control("skip 7200");
  master().reqFetchSelf();
  settle();
  EXPECT_EQ(master().masterCoinLeft(), 2 * master().coinRate());
  // Listening starts after that fetch, so the count covers the collection alone.
  const int& collected = hear(NOTI_MA_PLAYER_INFO_CHANGED);
  EXPECT_TRUE(master().reqFetchMasterCoin());
  settle();
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(master().masterCoinLeft(), 0);
  EXPECT_FALSE(openedWith(GAIN_ITEM_LAYER).empty());
  // A day without collecting lights the mark.
  control("skip 90000");
  // The 90000 seconds skipped are 25 hours, just over a day since the last collection. Opening the
  // hall again brings in the state that the mark is read from.
  master().reqOpenArenaLayer();
  settle();
  EXPECT_TRUE(master().fetchRed());
}

}  // namespace
}  // namespace tarvo
