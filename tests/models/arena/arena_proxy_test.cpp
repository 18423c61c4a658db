#include "models/arena/arena_proxy.h"

#include <set>

#include "base/runtime.h"
#include "battle/match/battle_engine.h"
#include "battle/match/battle_recorder.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/head_info.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/robot_data_config.h"
#include "devserver/player.h"
#include "models/arena/notifications.h"
#include "models/arena/routes.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/loading/routes.h"
#include "proto/arena.h"
#include "proto/card.h"
#include "tests/support/models/fight_fixture.h"

namespace tarvo {
namespace {

using testing::ElementsAre;

// Asks for the proxy at each use, so that a call after login() reaches the one that is then
// current. A reference kept across a login would not.
ArenaProxy& arena() { return retrieveArenaProxy(); }

// The helpers build on each other: the level opens the arena, opening it brings the deck list, and
// the attack deck can be filled only after that.
class ArenaTest : public test::FightTest {
 protected:
  // Compares with the count from before, so it can be called several times in a test. A failed
  // assertion leaves only this helper, and the test goes on after it.
  void openArena() {
    const std::size_t before = openedWith(ARENA_LAYER).size();
    arena().reqOpenArenaLayer();
    settle();
    ASSERT_EQ(openedWith(ARENA_LAYER).size(), before + 1);
  }

  // The cheapest owned cards, saved as the attack deck.
  void fillAttackDeck() {
    // Slot 0 is the attack deck. The list comes with the hall's data, so the hall has to be opened
    // before this is called.
    DeckVO& attack = *arena().dataDeckList().at(0);
    for (const CardPtr& card : retrieveDeckProxy().getCardLibrary()) {
      // Cards that the deck's own check refuses are passed over, so the deck ends with fewer than
      // three if too few fit.
      if (attack.addCardCheck(*card)) attack.unit_list.push_back(card);
      if (attack.unit_list.size() == 3) break;
    }
    // The cards were pushed straight into the list, so the deck is marked as changed by hand
    // before it is saved.
    attack.modify = true;
    arena().saveDeck();
    settle();
  }

  // A player of the arena's level with cards to attack with, the hall open.
  void openWithAttackDeck() {
    grant("level 20");
    grant("deck 1 2 3 514");
    openArena();
    fillAttackDeck();
    // The first opening brought the decks to write to. This one fetches everything again, now that
    // the server holds the saved deck.
    openArena();
  }

  // A rival who is a player, placed second, in every list of rivals.
  void offerPlayerRival(bool send_cards) {
    // The handler answers later fetches only. A list already shown keeps its rivals until it is
    // fetched again.
    server.on(pb::CSArenaCmd_FetchPlayer, [](auto&, const auto&, pb::arena::FetchPlayerRsp& reply) {
      auto& rival = *reply.add_rival();
      rival.set_uid(200001);
      // A flag of 1 marks a player. The robot at the end of the file is built with 0.
      rival.set_flag(1);
      rival.mutable_players()->set_rank(2);
      rival.mutable_players()->set_name("Corwen");
    });
    // The cards are told while the start request is still being handled, so they reach the client
    // before its reply. Without them the fight has to wait until a test hands them over. The flag
    // is captured by value because the handler outlives this call.
    server.on(pb::CSArenaCmd_PKStart, [send_cards](devserver::Call& call, const auto&, auto&) {
      if (!send_cards) return;
      pb::card::GetMoreCardInfoRsp cards;
      cards.mutable_cardlist()->add_cards()->mutable_baseinfo()->set_id(1);
      call.tell(pb::CSCardCmd_GetMoreCardInfo, cards);
    });
  }
};

TEST_F(ArenaTest, TheScreenOpensOnceSelfRivalsDecksAndLogHaveComeAndANewPlayerStartsAtTheBottom) {
  grant("level 20");
  const int& ui_open = hear(NOTI_ARENA_UI_OPEN);
  openArena();
  EXPECT_EQ(ui_open, 1);
  EXPECT_EQ(arena().arenaPlayerRank(), 1001);  // below the thousand robots
  ASSERT_EQ(arena().listRankData().size(), 20u);
  EXPECT_EQ(arena().listRankData().front().rank, 1);
  const auto& rivals = arena().listChallengeData();
  ASSERT_EQ(rivals.size(), 3u);
  // Rivals are listed from the best placed down, so the first one is the highest place to win.
  EXPECT_LT(rivals[0].player_rank, rivals[1].player_rank);
  EXPECT_TRUE(rivals[0].isRobot());
  EXPECT_TRUE(arena().isRemind());
  // With no card in the attack deck every challenge is refused, whatever the attempts.
  EXPECT_TRUE(arena().checkCanChellenge().is("ARENA_CHALLENGE_NOT_CARD"));

  // A refused fetch opens nothing.
  control("fail CSArenaCmd_FetchDeck 1000104");
  arena().reqOpenArenaLayer();
  settle();
  // Still the one layer from the first opening.
  EXPECT_EQ(openedWith(ARENA_LAYER).size(), 1u);
}

TEST_F(ArenaTest, TheHallOpensWithoutWaitingForItsLog) {
  grant("level 20");
  control("fail CSArenaCmd_PKLog 1000109");
  // The check is inside openArena, which asserts that one more hall layer opened although the
  // log's request failed.
  openArena();
}

TEST_F(ArenaTest, TheDecksAreKeptByTheServerAcrossALogin) {
  grant("level 20");
  grant("deck 1 2 3 514");
  openArena();
  fillAttackDeck();
  // The ids are copied out before the login, to be compared with what the server sends back after
  // it.
  const std::vector<int> saved = arena().dataDeckList().at(0)->getCardIds();
  ASSERT_FALSE(saved.empty());
  login();
  arena().reqFetchArenaDeck();
  settle();
  EXPECT_EQ(arena().dataDeckList().at(0)->getCardIds(), saved);
  EXPECT_TRUE(arena().hasDeck(saved.front()));
  EXPECT_TRUE(arena().dataDeckList().at(1)->isEmptyDeck());
  // A card that the player does not own is refused, and the server keeps what it had.
  arena().dataDeckList().at(0)->unit_list.push_back(DeckProxy::makeUnitDataByID(46));
  arena().saveDeck();
  settle();
  login();
  arena().reqFetchArenaDeck();
  settle();
  EXPECT_EQ(arena().dataDeckList().at(0)->getCardIds(), saved);
}

TEST_F(ArenaTest, PurchasesRaiseTheAllowanceAtARisingPriceUpToTheVipLimit) {
  grant("level 20");
  grant("item 1 1000");
  openArena();
  // Each purchase adds one attempt to the five of the day, so two of them make 7. The price rises
  // from 10 to 30 over the same two purchases.
  EXPECT_EQ(arena().challengeMaxTimes(), 5);
  EXPECT_EQ(arena().buyChallengeFee(), 10);
  arena().reqBuyChallengeTimes();
  settle();
  arena().reqBuyChallengeTimes();
  settle();
  EXPECT_EQ(arena().challengeMaxTimes(), 7);
  EXPECT_EQ(arena().buyChallengeFee(), 30);
  // VIP 0 buys two a day.
  EXPECT_TRUE(arena().checkCanBuyChallenge().is("ARENA_CANNOT_BUY_CHALLENGE_TIMES"));
  control("fail CSArenaCmd_BuyArena 1000109");
  arena().reqBuyChallengeTimes();
  settle();
  // A purchase that failed must not count: the number bought stays at 2.
  EXPECT_EQ(arena().buyChallengeCurTimes(), 2);
}

TEST_F(ArenaTest, RivalsChangeOnlyAfterTheCooldownOfTheLastChange) {
  grant("level 20");
  openArena();
  // The first change needs no wait, since the cooldown runs from the last change made.
  EXPECT_TRUE(arena().checkCanReplaceChallenge());
  const int& changed = hear(NOTI_ARENA_CHALLENGE_CHANGED);
  arena().reqChangeChallenge();
  settle();
  EXPECT_EQ(changed, 1);
  const Verdict refused = arena().checkCanReplaceChallenge();
  EXPECT_TRUE(refused.is("ARENA_CANNOT_CHANGE_CHALLENGE"));
  // The text carries the seconds left, read once for the verdict and once here, so the two match
  // while both fall within the same second.
  EXPECT_EQ(refused.text(), tr("ARENA_CANNOT_CHANGE_CHALLENGE", arena().remianTimeChgChellenge()));
  EXPECT_GE(arena().remianTimeChgChellenge(), 9);
  // The cooldown is ten seconds. Just after the change at least 9 are left, and ten more end it.
  run(10);
  EXPECT_TRUE(arena().checkCanReplaceChallenge());
}

// Robots share the heads of the heroes they field, yet the three rivals drawn together never show one face twice.
TEST_F(ArenaTest, TheRivalsDrawnTogetherShowThreeDifferentHeads) {
  grant("level 20");
  openArena();
  // The rivals are drawn at random, so one draw proves little and the check is repeated 40 times.
  for (int draw = 0; draw < 40; ++draw) {
    std::set<int> heads;
    for (const ArenaChallengeDataVO& rival : arena().listChallengeData()) {
      // Different image ids can lead to the same head, so the heads are compared and not the ids.
      // A head shown twice is kept once in the set, which then is smaller than the list.
      heads.insert(utils::getPlayerHeadID(rival.player_imageid));
    }
    EXPECT_EQ(heads.size(), arena().listChallengeData().size()) << "draw " << draw;
    // Eleven seconds get past the cooldown of ten. Without the wait the change could be refused
    // and the same three rivals would be checked again.
    run(11);
    arena().reqChangeChallenge();
    settle();
  }
}

TEST_F(ArenaTest, BeatingABetterPlacedRobotSwapsPlacesAndItsRecordReplaysFromTheLog) {
  openWithAttackDeck();
  // A copy, because the list is fetched again later and the checks below need the rival's place
  // from before the fight.
  const ArenaChallengeDataVO rival = arena().listChallengeData().front();
  ASSERT_TRUE(arena().checkCanChellenge());
  // Slots count from 1, so this is the rival at the front of the list.
  ASSERT_TRUE(arena().reqStartChallenge(1));
  const FightPtr fight = waitForFight();
  EXPECT_EQ(fight->params.battle.mode, MODE_ARENA);
  EXPECT_EQ(fight->params.battle.enemy_desc.uid, rival.player_uid);
  EXPECT_FALSE(fight->params.battle.enemy.deck.empty());
  // The attempt is counted when the fight starts, not when it ends.
  EXPECT_EQ(arena().challengeCurTimes(), 1);

  endMatch(fight, true);
  const auto won = openedWith(ARENA_FIGHT_WIN_LAYER);
  ASSERT_EQ(won.size(), 1u);
  // The two swap places: the player leaves 1001 and takes the place the rival held.
  EXPECT_EQ(won[0].oldrank, 1001);
  EXPECT_EQ(won[0].rank, rival.player_rank);
  EXPECT_GT(won[0].honor, 0);

  arena().reqArenaRecord();
  settle();
  EXPECT_EQ(openedWith(ARENA_RECORD_LAYER).size(), 1u);
  const auto& log = arena().listArenaRecordData();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].mineInfo().rank, rival.player_rank);
  EXPECT_TRUE(log[0].mineInfo().rank_chg);
  // The player attacked, so the rival is on the defending side.
  EXPECT_EQ(log[0].playerInfoDefend().uid, rival.player_uid);

  // A record is asked for by its time, which also serves as its key.
  arena().reqPKVideo(log[0].time_space);
  // Passing the earlier fight makes the wait end on a different one, here the replay.
  const FightPtr replay = waitForFight(fight);
  EXPECT_TRUE(replay->params.battle.replay());

  // A record the server no longer has brings the log as the server holds it.
  const int& log_changed = hear(NOTI_ARENA_LOG_CHANGE);
  // One past the record's time names no record. The log is fetched instead, and the replay loaded
  // before stays as it was.
  arena().reqPKVideo(log[0].time_space + 1);
  settle();
  EXPECT_EQ(log_changed, 1);
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), replay);
}

// A reply without a video shows nothing; one whose video cannot be read says so, and neither opens a replay.
TEST_F(ArenaTest, AMissingVideoShowsNothingAndAnUnreadableOneSaysSo) {
  arena().playArenaRecord("");
  settle();
  EXPECT_TRUE(floated.empty());
  arena().playArenaRecord("no record");
  settle();
  EXPECT_THAT(floated, testing::ElementsAre(tr("ARENA_VIDEO_UNREADABLE")));
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), nullptr);
}

TEST_F(ArenaTest, QuittingUploadsAClosedLossAndShowsNoResult) {
  openWithAttackDeck();
  ASSERT_TRUE(arena().reqStartChallenge(1));
  const FightPtr fight = waitForFight();
  // The engine is started first, so that there is a match under way to quit and its record has a
  // length.
  fight->engine().start(0);
  // Quitting goes through the pause callback. The loss is reported from there, and the loading
  // scene leads back to the hall.
  fight->params.fight_pause_cb(*fight);
  settle();
  EXPECT_GT(fight->engine().recorder().record().total_ticks, 0);
  EXPECT_TRUE(openedWith(ARENA_FIGHT_WIN_LAYER).empty());
  EXPECT_TRUE(openedWith(ARENA_FIGHT_LOSE_LAYER).empty());
  ASSERT_FALSE(openedWith(LOADING_SCENE).empty());
  EXPECT_EQ(openedWith(LOADING_SCENE).back().next_view.new_view_path, ARENA_LAYER.path);
  arena().reqArenaRecord(false);
  settle();
  ASSERT_EQ(arena().listArenaRecordData().size(), 1u);
  EXPECT_FALSE(arena().listArenaRecordData()[0].result);
}

TEST_F(ArenaTest, AFailedReportReturnsToTheHallAndLeavingTheEndedFightReportsNoLossInItsPlace) {
  openWithAttackDeck();
  ASSERT_TRUE(arena().reqStartChallenge(1));
  const FightPtr fight = waitForFight();
  fight->engine().start(0);
  control("fail CSArenaCmd_PKEnd 1000109");
  // Counted before the end is reported, because the return to the hall has to open one more layer.
  const std::size_t halls = openedWith(ARENA_LAYER).size();
  fight->params.fight_end_cb(true, *fight);
  settle();
  EXPECT_TRUE(openedWith(ARENA_FIGHT_WIN_LAYER).empty());
  EXPECT_EQ(openedWith(ARENA_LAYER).size(), halls + 1);
  // The fight has already ended, so leaving it now must not send a loss in place of the win that
  // failed to arrive. The empty log below shows that neither was recorded.
  fight->params.fight_pause_cb(*fight);
  settle();
  arena().reqArenaRecord(false);
  settle();
  EXPECT_TRUE(arena().listArenaRecordData().empty());
}

TEST_F(ArenaTest, APlayerRivalStartsOnTheLaterOfTheStartReplyAndTheirCards) {
  grant("level 20");
  grant("deck 1 2 3 514");
  openArena();
  fillAttackDeck();
  // Cards before the start reply: it starts on the start reply.
  offerPlayerRival(true);
  // Opened again so that the player rival takes the place of the robots in the list.
  openArena();
  ASSERT_TRUE(arena().reqStartChallenge(1));
  const FightPtr first = waitForFight();
  EXPECT_EQ(first->params.battle.enemy_desc.nick, "Corwen");
  ASSERT_EQ(first->params.battle.enemy.deck.size(), 1u);
  // No lord among the cards: the default one leads.
  EXPECT_EQ(first->params.battle.enemy.laird_unit->id, 516);

  // The start reply alone waits for the cards.
  offerPlayerRival(false);
  // The list was not fetched again, so slot 1 still holds the same player. Only the answer to the
  // start has changed.
  ASSERT_TRUE(arena().reqStartChallenge(1));
  settle();
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), first);
  // Even an empty list counts as the cards having come, and the waiting fight starts.
  arena().setEnemyCardInfo({});
  EXPECT_NE(waitForFight(first), first);
}

TEST_F(ArenaTest, ARefusedStartCountsNoAttemptFetchesTheRivalsAgainAndAnEmptySlotSendsNothing) {
  openWithAttackDeck();
  // The server has drawn other rivals since the list was shown.
  offerPlayerRival(false);
  // Heard only after the hall is open, so the count of 1 belongs to the fetch that follows the
  // refusal.
  const int& redrawn = hear(NOTI_ARENA_CHALLENGE_CHANGED);
  control("fail CSArenaCmd_PKStart 1000109");
  ASSERT_TRUE(arena().reqStartChallenge(1));
  settle();
  EXPECT_EQ(arena().challengeCurTimes(), 0);
  EXPECT_EQ(retrieveBattleProxy().loadedFight(), nullptr);
  EXPECT_EQ(redrawn, 1);
  ASSERT_FALSE(arena().listChallengeData().empty());
  EXPECT_EQ(arena().listChallengeData().front().player_name, "Corwen");
  // No rival stands in slot 4, so the client refuses at once.
  EXPECT_FALSE(arena().reqStartChallenge(4));
}

// The ranks are those from before the fight. A flag of 1 means that the log's owner attacked and 0
// that they defended, and a result of 1 means that the owner won.
pb::arena::ArenaLog logRow(int flag, int result, int own_rank, int rival_rank, int read_flag = 0) {
  pb::arena::ArenaLog row;
  row.set_arenaflag(flag);
  row.set_result(result);
  row.set_readflag(read_flag);
  row.mutable_preuserinfo()->set_rank(own_rank);
  row.mutable_rivalinfo()->set_rank(rival_rank);
  return row;
}

TEST(ArenaRecordRow, AWinnerFromBelowTakesTheLosersPlace) {
  struct Case {
    int flag, result, own, rival;
    int own_after, rival_after;
    bool changed;
  };
  // Places change only if the winner stood below the loser. An owner at 120 who attacks and beats
  // 15 takes 15 and leaves 120 to the rival, while one at 10 who beats 15 keeps 10. A defender at
  // 15 who loses to 120 drops to 120.
  for (const Case& c :
       {Case{1, 1, 120, 15, 15, 120, true}, Case{1, 1, 10, 15, 10, 15, false}, Case{1, 0, 120, 15, 120, 15, false},
        Case{0, 0, 15, 120, 120, 15, true}, Case{0, 1, 15, 120, 15, 120, false}}) {
    const ArenaRecordDataVO row = ArenaRecordDataVO::initializeWithCSCode(logRow(c.flag, c.result, c.own, c.rival));
    EXPECT_EQ(row.mineInfo().rank, c.own_after) << c.flag << c.result << c.own;
    EXPECT_EQ(row.rival_info.rank, c.rival_after);
    EXPECT_EQ(row.user_info.rank_chg, c.changed);
    EXPECT_EQ(row.rival_info.rank_chg, c.changed);
  }
  // The attacker's side is the owner's when the owner attacked, the rival's when they defended.
  const ArenaRecordDataVO defended = ArenaRecordDataVO::initializeWithCSCode(logRow(0, 1, 1, 2));
  // Addresses are compared, since the accessors have to return the row's own sides and not copies
  // of them.
  EXPECT_EQ(&defended.playerInfoAttack(), &defended.rival_info);
  EXPECT_EQ(&defended.playerInfoDefend(), &defended.user_info);
  // The arena reads 0 as read, the master arena 1.
  EXPECT_TRUE(ArenaRecordDataVO::initializeWithCSCode(logRow(1, 1, 1, 2, 0)).isRead());
  EXPECT_FALSE(ArenaRecordDataVO::initializeWithCSCode(logRow(1, 1, 1, 2, 0), 1).isRead());
}

// A robot fights with the first ten cards of its row, built as their rows stand: a bonus that an enemy row gives a
// card made from its id alone is not theirs.
TEST_F(ArenaTest, ARobotFightsWithTheFirstTenCardsOfItsRowAsTheirRowsStand) {
  ConfigReader& config = service<ConfigReader>();
  // The rows are copied, changed and stored under new ids, so the ones in the tables stay as they
  // are.
  RobotDataRow robot = *config.read(ROBOTS_CONFIG, 1);
  PveEnemyRow stronger = *config.read(PVE_ENEMY_CONFIG, robot.npc_id[0]);
  stronger.id = 99000001;
  stronger.hp_up = 10000;
  config.put(PVE_ENEMY_CONFIG, stronger);
  robot.robot_id = 999;
  // Every slot holds the same card, so the first card of the deck can speak for the others.
  robot.npc_id.fill(stronger.id);
  config.put(ROBOTS_CONFIG, robot);

  // A robot is looked up by its uid, which therefore has to match the robot_id stored above.
  const RivalDeck deck = ArenaChallengeDataVO{.player_uid = 999, .player_flag = 0}.makeDeck();
  ASSERT_EQ(deck.cards.size(), 10u);
  EXPECT_EQ(deck.cards[0].baseProperty().hp, UnitData::initialize(config, stronger)->baseProperty().hp);
  // Shows that the bonus does count when a card is made from its id. Without this, the equality
  // above would hold even if the bonus did nothing.
  EXPECT_LT(deck.cards[0].baseProperty().hp, UnitData::initializeByPveId(config, stronger.id)->baseProperty().hp);
}

}  // namespace
}  // namespace tarvo
