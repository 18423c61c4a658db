// What the player raised reaches the next battle: the lord carries the treasures' skills, the heroes the parts'
// bonuses, and the camp the bonuses of its lords.
#include "battle/deck/deck_data.h"
#include "battle/match/battle_engine.h"
#include "config/config_reader.h"
#include "config/tables/treasure_info_config.h"
#include "models/deck/deck_proxy.h"
#include "models/fight/deck_building.h"
#include "models/fight/fight_params.h"
#include "models/treasure/treasure_proxy.h"
#include "tests/support/battle/test_battle.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

constexpr int HORN = 1101;
constexpr int HERO = 1;

class BattleBonus : public test::PlayerTest {
 protected:
  // Looked up anew on each call, so it reflects the latest deck reply.
  double heroHealth() const { return retrieveDeckProxy().dataCardUnitByID(HERO)->baseProperty().hp; }

  // Grants change the server's player; both proxies are asked again because a hero's health
  // depends on the treasures as well as on the card.
  void refetch() {
    retrieveTreasureProxy().reqFetchData(false);
    retrieveDeckProxy().reqDeckInfo();
    settle();
  }
};

TEST_F(BattleBonus, TheHornAndTheLordsGoIntoTheBattle) {
  grant("level 20");
  grant("deck 1 514");
  refetch();
  // Taken once level and deck are settled, so the horn alone can explain a later difference.
  const double plain_health = heroHealth();
  grant("treasure 1101 1");
  refetch();
  ASSERT_EQ(retrieveTreasureProxy().dataTreasureByID(HORN)->level(), 1);
  const double raised_health = heroHealth();
  EXPECT_GT(raised_health, plain_health) << "the horn's parts add health";

  FightParams params;
  ASSERT_TRUE(buildDecks(params));
  test::TestBattle battle;
  // Only the treasures and lords are carried over, before engine() is first called; the hero is
  // added by hand below.
  battle.params.player.treasure_info_list = params.battle.player.treasure_info_list;
  battle.params.player.laird_info_list = params.battle.player.laird_info_list;
  const DeckData& deck = battle.engine().getDeckData(CAMP_PLAYER);
  ASSERT_FALSE(deck.treasureInfoList().empty());
  EXPECT_EQ(deck.treasureInfoList().front().id, HORN);
  EXPECT_EQ(deck.treasureInfoList().front().level, 1);
  EXPECT_GT(deck.lordsAttrs().ap, 0) << "Queen Isolde adds magic";
  const int horn_skill = configReader().read(TREASURE_INFO_CONFIG, HORN)->skill_ult;
  // The horn's skill is looked for on the player's first base, not on a hero.
  EXPECT_TRUE(battle.engine().units().firstBase(CAMP_PLAYER)->getSkillById(horn_skill));
  const BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0}, *retrieveDeckProxy().dataCardUnitByID(HERO));
  // Equality also guards against the bonus being added a second time on entering the battle.
  EXPECT_DOUBLE_EQ(hero.health.hp(), raised_health);
}

}  // namespace
}  // namespace tarvo
