/*
 * Hands buildDecks() params that are filled to different degrees and checks what it adds, replaces
 * or leaves alone. Enemies can come from the default deck, a deck id, cards in the extras or a
 * level, and lords are filled in along with them. The bool result matters because a missing level
 * fails while an unknown deck id does not.
 */
#include "models/fight/deck_building.h"

#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/npc_deck_config.h"
#include "tests/support/frame/connected_client.h"

namespace tarvo {
namespace {

class DeckBuildingTest : public test::ConnectedTest {
 protected:
  static UnitData card(int id) { return *UnitData::initializeByLevel(configReader(), id); }
};

TEST_F(DeckBuildingTest, OnlyTheDefaultDeckIsPlayedByARobot) {
  FightParams bare;
  ASSERT_TRUE(buildDecks(bare));
  EXPECT_EQ(bare.battle.robot_pk_type, ROBOT_MODE_ENEMY_ROBOT);
  EXPECT_FALSE(bare.battle.enemy.deck.empty());

  // An unknown deck id still builds a battle, with the lord of deck row 1, but robot_pk_type stays
  // unset because the caller did ask for a deck.
  FightParams unknown{.deck_id = 987654};
  ASSERT_TRUE(buildDecks(unknown));
  EXPECT_FALSE(unknown.battle.robot_pk_type);
  EXPECT_EQ(unknown.battle.enemy.laird_unit->id, configReader().read(NPC_DECK_CONFIG, 1)->base_id);
}

TEST_F(DeckBuildingTest, GivenEnemiesGetTheRivalLordAtTheirLevel) {
  FightParams params{.enemy_level = 17, .extras = RivalCards{{card(1), card(2)}}};
  // This lord is replaced: rival cards in the extras bring lord 500, raised to enemy_level 17.
  params.battle.enemy.laird_unit = card(514);
  ASSERT_TRUE(buildDecks(params));
  EXPECT_EQ(params.battle.enemy.deck.size(), 2);
  EXPECT_EQ(params.battle.enemy.laird_unit->id, 500);
  EXPECT_EQ(params.battle.enemy.laird_unit->level, 17);
}

TEST_F(DeckBuildingTest, WhatTheModeGaveStaysAndAMissingLordIsTheDefault) {
  FightParams params{.battle = {.mode = MODE_ARENA, .player = {.deck = {card(4)}, .laird_unit = card(514)}}};
  // The enemy has a lord list but no lord unit. Building sets the default lord and empties the
  // list, while the player's one card and lord 514 stay as given.
  params.battle.enemy.laird_info_list = {{.id = 517}};
  ASSERT_TRUE(buildDecks(params));
  EXPECT_EQ(params.battle.player.deck.size(), 1);
  EXPECT_EQ(params.battle.player.laird_unit->id, 514);
  EXPECT_EQ(params.battle.enemy.laird_unit->id, LAIRD_DEFAULT_ID);
  EXPECT_TRUE(params.battle.enemy.laird_info_list.empty());
}

TEST_F(DeckBuildingTest, AMissingLevelIsAFailure) {
  // Both modes take their enemies from the level, so there is no default to fall back on.
  for (const BattleMode mode : {MODE_PVE_WAVE, MODE_HERO_SHOW}) {
    FightParams params{.battle = {.mode = mode, .chapter_id = 987654}};
    EXPECT_FALSE(buildDecks(params));
  }
}

}  // namespace
}  // namespace tarvo
