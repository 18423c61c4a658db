#include "models/union/union_fight_proxy.h"

#include "base/runtime.h"
#include "battle/match/battle_engine.h"
#include "battle/unit/unit_data.h"
#include "config/config_reader.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/union_battle_npc_config.h"
#include "models/clock/msg_server_proxy.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/multi_deck_proxy.h"
#include "models/fight/battle_proxy.h"
#include "models/union/union_proxy.h"
#include "proto/lm_battle.pb.h"
#include "tests/support/models/fight_fixture.h"

namespace tarvo {
namespace {

UnionFightProxy& war() { return retrieveUnionFightProxy(); }

TarvoProto::lm_battle::Cell cell(int pos, std::int64_t uid, int dic) {
  TarvoProto::lm_battle::Cell record;
  record.set_pos(pos);
  record.set_uid(uid);
  record.set_dicstat(dic);
  return record;
}

class UnionFight : public test::FightTest {
 protected:
  // A union of the war's level, founded a day ago; the stand-in's clock stands at noon, inside the window.
  UnionFight() {
    grant("level 30");
    control("union found Ashguard");
    control("union level 2");
    control("skip 86400");
    retrieveUnionProxy().reqFetchUnionList(true);
    settle();
  }
};

TEST_F(UnionFight, BeatenDifficultiesAreTheBitsOfTheirState) {
  const auto five = UnionFightMapCellDataVO::createWithCSCode(cell(3, 100001, 5));
  ASSERT_TRUE(five);
  EXPECT_EQ(five->map_id, 4);
  EXPECT_TRUE(five->isDefeatByLevel(1));
  EXPECT_FALSE(five->isDefeatByLevel(2));
  EXPECT_TRUE(five->isDefeatByLevel(3));
  const auto all = UnionFightMapCellDataVO::createWithCSCode(cell(0, 100001, -1));
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->isDefeatByLevel(1) && all->isDefeatByLevel(2) && all->isDefeatByLevel(3));
  // A place without a score row, and a robot without its row, make no cell.
  EXPECT_FALSE(UnionFightMapCellDataVO::createWithCSCode(cell(20, 100001, 0)));
  EXPECT_FALSE(UnionFightMapCellDataVO::createWithCSCode(cell(0, 99999, 0)));
  const auto robot = UnionFightMapCellDataVO::createWithCSCode(cell(0, 1, 0));
  ASSERT_TRUE(robot);
  EXPECT_EQ(robot->name, "Sellsword 1");
  EXPECT_EQ(robot->numberScoreByLevel(2), 360);
}

TEST_F(UnionFight, ARankEntryWithoutAServerIsOfServerZero) {
  TarvoProto::lm_battle::RankEntry entry;
  entry.set_lmname("Ashguard");
  EXPECT_EQ(UnionFightRankDataVO::createWithCSCode(entry).server_id, 0);
  entry.set_lmserver(3);
  EXPECT_EQ(UnionFightRankDataVO::createWithCSCode(entry).server_id, 3);
}

TEST_F(UnionFight, TheRobotsLinesAreMadeAgainSoAScalingNeverCarriesOver) {
  auto robot = UnionFightMapCellDataVO::createWithCSCode(cell(0, 1, 0));
  ASSERT_TRUE(robot);
  UnionFightDecks first = robot->getDeckInfo();
  ASSERT_FALSE(first.lines[0].empty());
  const double hp = first.lines[0][0].baseProperty().hp;
  first.lines[0][0].editBaseProperty().hp *= war().diffRate(3);
  EXPECT_DOUBLE_EQ(robot->getDeckInfo().lines[0][0].baseProperty().hp, hp);
  EXPECT_DOUBLE_EQ(war().diffRate(1), 0.75);
  EXPECT_DOUBLE_EQ(war().diffRate(3), 1.25);
  EXPECT_TRUE(first.lords[0].has_value());
}

// A defender's cards and lords are its enemy rows as they stand, without the bonuses of a card made from its id alone.
TEST_F(UnionFight, ARobotsLinesAreItsEnemyRowsAsTheyStand) {
  ConfigReader& config = service<ConfigReader>();
  UnionBattleNpcRow defender = *config.read(UNION_BATTLE_NPC_CONFIG, 1);
  PveEnemyRow stronger = *config.read(PVE_ENEMY_CONFIG, defender.npc_id[0]);
  stronger.id = 99000001;
  stronger.hp_up = 10000;
  config.put(PVE_ENEMY_CONFIG, stronger);
  defender.npc_id[0] = stronger.id;
  defender.laird_id[0] = stronger.id;
  config.put(UNION_BATTLE_NPC_CONFIG, defender);

  const auto robot = UnionFightMapCellDataVO::createWithCSCode(cell(0, 1, 0));
  ASSERT_TRUE(robot);
  const UnionFightDecks decks = robot->getDeckInfo();
  ASSERT_FALSE(decks.lines[0].empty());
  ASSERT_TRUE(decks.lords[0]);
  const double as_it_stands = UnitData::initialize(config, stronger)->baseProperty().hp;
  EXPECT_EQ(decks.lines[0][0].baseProperty().hp, as_it_stands);
  EXPECT_EQ(decks.lords[0]->baseProperty().hp, as_it_stands);
  EXPECT_LT(as_it_stands, UnitData::initializeByPveId(config, stronger.id)->baseProperty().hp);
}

TEST_F(UnionFight, TheWindowRunsFromNineToMidnight) {
  const auto [open, until] = war().checkSysEnabledByOpenTime();
  EXPECT_TRUE(open);
  EXPECT_EQ(until, 0);
  const int s = retrieveMsgServerProxy().secondOfDay();
  EXPECT_EQ(war().getUnionFightRemainTime(), 15 * 3600 - (s - 9 * 3600));
  EXPECT_EQ(war().getNextOpenUnionFightTime(), 24 * 3600 - s + 9 * 3600);
}

TEST_F(UnionFight, TheStatusOpensTheWarAndTheMapsComeWithTheLines) {
  war().reqFetchStatus();
  settle();
  EXPECT_EQ(war().statusFlag(), UnionFightProxy::STATUS_IN_WAR);
  EXPECT_TRUE(war().isNewMemberLimit());
  EXPECT_EQ(war().timesRemainChallenge(), 3);
  EXPECT_TRUE(war().checkSysRed());
  ASSERT_TRUE(war().dataEnemyUnion());
  EXPECT_EQ(war().dataEnemyUnion()->name, "Sellsword Company");
  war().reqOpenUnionFightScene();
  settle();
  EXPECT_EQ(war().listEnemyUnionMapData().size(), 20u);
  EXPECT_FALSE(war().listMineUnionMapData().empty());
  EXPECT_TRUE(war().deckReady());
  EXPECT_EQ(openedWith(UNION_FIGHT_MAP_SCENE).size(), 1u);
  EXPECT_FALSE(war().checkCanChallengeByDecks());
  // An empty line is refused by the stand-in too: the attack count stays.
  war().reqStartFight(20, 1);
  settle();
  EXPECT_EQ(war().timesRemainChallenge(), 3);
}

TEST_F(UnionFight, ARivalCellPushMarksTheAttackThenTheBeatenDifficulties) {
  war().reqFetchStatus();
  war().reqOpenUnionFightScene();
  settle();
  const auto& changed = hear(NOTI_UNION_FIGHT_CELL_CHANGE);
  war().onUnionFightCellStatuesChg(2, 1, 0);
  EXPECT_TRUE(war().dataEnemyMapCell(2)->isFighting());
  war().onUnionFightCellStatuesChg(2, 2, 3);
  EXPECT_TRUE(war().dataEnemyMapCell(2)->isCanChallenge());
  EXPECT_TRUE(war().dataEnemyMapCell(2)->isDefeatByLevel(2));
  EXPECT_EQ(war().scoreMineUnion(), 295 + 354);
  war().onUnionFightCellStatuesChg(2, 2, 7);
  EXPECT_TRUE(war().dataEnemyMapCell(2)->isDefeat());
  war().onUnionFightCellStatuesChg(21, 2, 7);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0].index, 2);
  EXPECT_EQ(changed[0].cell_type, 2);
}

// The war's map open, with a card of the library saved on each of the three attack lines.
class UnionFightWithLines : public UnionFight {
 protected:
  void SetUp() override {
    grant("deck 1 2 3 514");
    war().reqFetchStatus();
    war().reqOpenUnionFightScene();
    settle();
    cards = retrieveDeckProxy().getCardLibrary();
    ASSERT_GE(cards.size(), 3u);
    for (int line = 1; line <= 3; ++line) war().getDeckVO(1, line)->unit_list = {cards[line - 1]};
    war().reqSaveDeck();
    settle();
  }

  std::vector<CardPtr> cards;
};

// The war's lines are edited in the shared line-up editor: a swap there is what the save sends.
TEST_F(UnionFightWithLines, SwappedLinesAreSavedInTheirNewPlaces) {
  war().reqOpenDeckOperateLayer();
  UIMultiDeckProxy& editor = retrieveUIMultiDeckProxy();
  editor.exchangeDeck(DECK_TYPE::ATTACK, 1, 3);
  editor.reqSaveDeck();
  settle();
  war().reqFetchDeck();
  settle();
  EXPECT_EQ(war().getDeckVO(1, 1)->getCardIds(), std::vector{cards[2]->id});
  EXPECT_EQ(war().getDeckVO(1, 3)->getCardIds(), std::vector{cards[0]->id});
}

// A best of three won on difficulty 3 of place 4: the rival's cards come in at 1.25 times their health, lords as they
// are; one attack is used at the start, the difficulty is beaten and queued for the map, and the score rises at once.
TEST_F(UnionFightWithLines, AWonAttackScalesTheRivalQueuesItsStarAndRaisesTheScore) {
  ASSERT_TRUE(war().checkCanChallengeByDecks());
  const UnionFightDecks robot = war().dataEnemyMapCell(4)->getDeckInfo();
  ASSERT_FALSE(robot.lines[0].empty());

  ASSERT_TRUE(war().reqStartFight(4, 3));
  const FightPtr first = waitForFight();
  EXPECT_EQ(war().timesRemainChallenge(), 2);
  ASSERT_EQ(first->params.battle.enemy.deck.size(), robot.lines[0].size());
  EXPECT_DOUBLE_EQ(first->params.battle.enemy.deck[0].baseProperty().hp, robot.lines[0][0].baseProperty().hp * 1.25);
  ASSERT_TRUE(first->params.battle.enemy.laird_unit && robot.lords[0]);
  EXPECT_DOUBLE_EQ(first->params.battle.enemy.laird_unit->baseProperty().hp, robot.lords[0]->baseProperty().hp);
  endMatch(first, true);
  endMatch(waitForFight(first), true);

  ASSERT_EQ(openedWith(UNION_FIGHT_WIN_LAYER).size(), 1u);
  EXPECT_EQ(openedWith(UNION_FIGHT_WIN_LAYER)[0].score, 399);
  EXPECT_TRUE(war().dataEnemyMapCell(4)->isDefeatByLevel(3));
  EXPECT_EQ(war().scoreMineUnion(), 399);
  const auto queued = war().getDefeatRecordAndRemove();
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->map_id, 4);
  EXPECT_EQ(queued->index, 3);
  EXPECT_EQ(queued->score, 399);
  EXPECT_FALSE(war().getDefeatRecordAndRemove());
  // The same difficulty again is refused by the stand-in: no battle, and the attack count stays.
  war().reqStartFight(4, 3);
  settle();
  EXPECT_EQ(war().timesRemainChallenge(), 2);
}

}  // namespace
}  // namespace tarvo
