/*
 * Checks how each camp's deploy line, front unit and allowed tiles follow the units on the stage.
 * The fixture puts units down by tile row and ticks the battle once after each, so that the
 * rectangle under test has seen them before it is asked. The player's half has the higher rows and
 * the enemy's the lower ones, so an advancing player unit lowers its camp's line and an advancing
 * enemy raises its own. The placement tests add no unit and so work with the lines as they stand
 * at the start.
 */
#include "battle/stage/battle_rect.h"

#include <gtest/gtest.h>

#include "battle/stage/tile_coords.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo {
namespace {

class DeployArea : public testing::Test {
 protected:
  // The half added to the row, like that in the default column, aims at the middle of the tile, so
  // rounding cannot tip the unit into a neighbouring row.
  Vec2 onRow(int row, double column = 15.5) {
    return utils::coordTileToScreen(Vec2{column, row + 0.5}, battle.engine().tileMap());
  }
  BattleUnit& addOnRow(Camp camp, int row, const test::UnitSpec& spec = {}) {
    // The spot is passed as an offset, so the screen point of the battle's own origin is taken off
    // first.
    BattleUnit& unit = battle.addUnit(camp, onRow(row) - battle.at({}), spec);
    battle.tick();
    return unit;
  }
  BattleRect& rect(Camp camp) { return battle.engine().getBattleRect(camp); }
  double line(Camp camp) { return rect(camp).stageFrontTilePosition().y; }

  test::TestBattle battle;
};

TEST_F(DeployArea, TheLineFollowsTheFrontUnitToTheMiddleAndFallsBack) {
  battle.tick();
  EXPECT_EQ(line(CAMP_PLAYER), 18);
  EXPECT_EQ(rect(CAMP_PLAYER).frontUnit(), nullptr);
  addOnRow(CAMP_PLAYER, 17);
  addOnRow(CAMP_ENEMY, 12);
  // The line lies one row ahead of the front unit: 17 - 1 = 16 for the player, 12 + 1 = 13 for the
  // enemy.
  EXPECT_EQ(line(CAMP_PLAYER), 16);
  EXPECT_EQ(line(CAMP_ENEMY), 13);

  BattleUnit& scout = addOnRow(CAMP_PLAYER, 10);
  // One row ahead of the scout would be 9, but the line stops at 15.
  EXPECT_EQ(line(CAMP_PLAYER), 15);
  EXPECT_EQ(rect(CAMP_PLAYER).calcBornPos(), battle.at({-179, -89}));
  scout.die();
  // No tick lies between the death and this call: the born position falls back to the fixed one at
  // once.
  EXPECT_EQ(rect(CAMP_PLAYER).calcBornPos(), rect(CAMP_PLAYER).our_front_born);
  battle.run(2);
  EXPECT_EQ(line(CAMP_PLAYER), 16);
}

TEST_F(DeployArea, AssassinsDoNotCarryTheLineButDrawTheDefenders) {
  const int stab = battle.defineSkill({.assassin = 1}, {.actions = {"attack"}});
  const BattleUnit& guard = addOnRow(CAMP_ENEMY, 12);
  EXPECT_EQ(rect(CAMP_ENEMY).calcFrontPosition(), guard.position);
  const BattleUnit& assassin =
      addOnRow(CAMP_PLAYER, 10,
               {.normal_attack = stab, .adjust = [](UnitInfoRow& row) { row.occupation = OCCUPATION_ASSASSIN; }});
  // The assassin stands on row 10, yet the line keeps the 18 of a camp without a front unit.
  EXPECT_EQ(line(CAMP_PLAYER), 18);
  EXPECT_EQ(rect(CAMP_ENEMY).calcFrontPosition(), assassin.position);
}

TEST_F(DeployArea, ACharmedUnitCarriesTheLineOfTheCampItServesForTheTime) {
  addOnRow(CAMP_ENEMY, 12);
  BattleUnit& charmed = addOnRow(CAMP_PLAYER, 14);
  EXPECT_EQ(rect(CAMP_PLAYER).frontUnit(), &charmed);
  battle.engine().units().changeUnitCamp(charmed, CAMP_ENEMY, true);
  battle.tick();
  EXPECT_EQ(rect(CAMP_PLAYER).frontUnit(), nullptr);
  // Row 14 is nearer the player's side than the enemy's own unit on row 12, so the charmed unit
  // leads there.
  EXPECT_EQ(rect(CAMP_ENEMY).frontUnit(), &charmed);
  battle.engine().units().changeUnitCamp(charmed, CAMP_PLAYER, true);
  battle.tick();
  EXPECT_EQ(rect(CAMP_PLAYER).frontUnit(), &charmed);
  EXPECT_NE(rect(CAMP_ENEMY).frontUnit(), &charmed);
}

TEST_F(DeployArea, PlaceTypesAllowDifferentTiles) {
  const struct {
    Camp camp;
    TilePos tile;
    PlaceType type;
    bool allowed;
  } cases[] = {
      {CAMP_PLAYER, {15, 19}, PLACE_FRONT_LIMIT, true}, {CAMP_PLAYER, {15, 18}, PLACE_FRONT_LIMIT, false},
      {CAMP_ENEMY, {15, 10}, PLACE_FRONT_LIMIT, true},  {CAMP_ENEMY, {15, 11}, PLACE_FRONT_LIMIT, false},
      {CAMP_PLAYER, {15, 6}, PLACE_CASUALY, true},      {CAMP_PLAYER, {10, 20}, PLACE_CASUALY, false},
      {CAMP_PLAYER, {-9, 99}, PLACE_CASUALY, false},    {CAMP_PLAYER, {-9, 99}, PLACE_NO_LIMIT, true},
  };
  for (const auto& [camp, tile, type, allowed] : cases) {
    EXPECT_EQ(rect(camp).checkTilePosCanPlace(tile, type), allowed) << tile.x << "," << tile.y;
  }
}

TEST_F(DeployArea, ADropSnapsToTheNearestAllowedTile) {
  // Five rows on from 14 is 19, the first row behind the line. From 13 the same reach ends at 18,
  // so the drop is refused and keeps its own position.
  const DeployPlace snapped = rect(CAMP_PLAYER).nearestPosCanPlace(onRow(14), 5, PLACE_FRONT_LIMIT);
  EXPECT_TRUE(snapped.can_place);
  EXPECT_EQ(snapped.position, utils::coordTileToScreen(TilePos{15, 19}, battle.engine().tileMap()));
  EXPECT_TRUE(rect(CAMP_PLAYER).checkPosCanPlace(snapped.position, PLACE_FRONT_LIMIT));

  const DeployPlace refused = rect(CAMP_PLAYER).nearestPosCanPlace(onRow(13), 5, PLACE_FRONT_LIMIT);
  EXPECT_FALSE(refused.can_place);
  EXPECT_EQ(refused.position, onRow(13));
}

TEST_F(DeployArea, TheFrontAreaAndTheBaseArea) {
  const BattleUnit& front = addOnRow(CAMP_PLAYER, 14);
  const BattleUnit& second = addOnRow(CAMP_PLAYER, 16);
  addOnRow(CAMP_PLAYER, 20);
  UnitList heroes;
  EXPECT_EQ(rect(CAMP_PLAYER).calcFrontAreaInfo(heroes), (front.position + second.position) / 2);
  // The unit on row 20 is too far behind the front to count, so the centre is the mean of the
  // other two.
  EXPECT_EQ(heroes.size(), 2u);

  const Vec2 base = rect(CAMP_PLAYER).our_base_pos;
  EXPECT_NEAR(distance(rect(CAMP_PLAYER).calculateOutofBasePosition(base), base), 128, 1e-9);
}

}  // namespace
}  // namespace tarvo
