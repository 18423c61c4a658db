/*
 * Tests how the computer side plays: when a spell is worth casting, where an ultimate's arrow
 * points, which card the robot ranks first, when and where it plays it, and when it fires an
 * ultimate. The fixture writes made-up rows into the battle's config, and the code under test
 * reads them back by skill or unit id. Most tests call the robot directly and never tick the
 * battle, so that only the test itself changes health, power and energy between steps.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "battle/ai/auto_play.h"
#include "battle/ai/robot_data.h"
#include "battle/deck/deck_data.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/unit_data.h"
#include "config/tables/ai_config.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo {
namespace {

class CardPlay : public testing::Test {
 protected:
  // A spell card whose skill goes by one of the ids that the auto-player knows.
  UnitData spell(int skill_id) {
    const int defined = battle.defineSkill({}, {.aoe_shape = "circle", .aoe_arg1 = 150});
    // The row is copied and stored again under the wanted id, since defineSkill hands out an id of
    // its own.
    SkillDataRow row = *battle.config.read(SKILL_DATA_CONFIG, defined);
    row.id = skill_id;
    battle.config.put(SKILL_DATA_CONFIG, row);
    return battle.makeCard({.type = UNIT_TYPE_MAGIC, .normal_attack = skill_id});
  }

  // Puts a card into the enemy's deck together with its AI row. The row can only get its id here,
  // after makeCard has given the card one. The caller holds the same card as the deck, and so can
  // read the priority that the robot writes into it.
  CardPtr giveEnemy(AiRow row, const test::UnitSpec& spec = {}) {
    auto card = std::make_shared<UnitData>(battle.makeCard(spec));
    row.id = card->unit_id;
    battle.config.put(AI_CONFIG, row);
    deck().getACard(card);
    return card;
  }

  DeckData& deck() { return battle.engine().getDeckData(CAMP_ENEMY); }

  test::TestBattle battle;
};

TEST_F(CardPlay, SpellsWaitForTheirMoment) {
  const UnitData arrows = spell(SKILL_ARROW_RAIN_MAGIC_ID);
  const UnitData heal = spell(SKILL_HEAL_MAGIC_ID);
  const auto advice = [this](const UnitData& card, Camp camp) { return rightTimeToPlay(battle.engine(), card, camp); };
  BattleUnit& first = battle.addUnit(CAMP_PLAYER, {-260, -150});
  battle.addUnit(CAMP_PLAYER, {-180, -150});
  // Two foes standing 80 apart are not yet worth the arrows; a third one brings the advice to
  // play.
  EXPECT_FALSE(advice(arrows, CAMP_ENEMY).play);
  battle.addUnit(CAMP_PLAYER, {300, 150});
  EXPECT_TRUE(advice(arrows, CAMP_ENEMY).play);
  // The same field gives the player's camp no reason, as no enemy stands on it.
  EXPECT_FALSE(advice(arrows, CAMP_PLAYER).play);

  EXPECT_FALSE(advice(heal, CAMP_PLAYER).play);
  first.health.set(499);
  EXPECT_EQ(advice(heal, CAMP_PLAYER).position, first.getCenterPosition());
  // A skill id that the auto-player has no rule for is never advised.
  EXPECT_FALSE(advice(spell(8'000'000), CAMP_PLAYER).play);
}

TEST_F(CardPlay, TheArrowPointsAtWhomTheUltimateWouldChoose) {
  // Each call defines a new ultimate that differs only in its indicator and range, and asks from
  // the middle of the field.
  const auto arrow = [this](IndicatorType type, int range = 500) {
    const int ultimate = battle.defineSkill({}, {.target_max_range = range, .indicator_type = type});
    return indicatorDirection(battle.engine(), battle.at({}), battle.makeCard({.skills = {ultimate}}));
  };
  battle.addUnit(CAMP_ENEMY, {-100, 0});
  battle.addUnit(CAMP_ENEMY, {0, 100}).health.set(1);
  battle.addUnit(CAMP_ENEMY, {300, 0});
  EXPECT_EQ(arrow(INDICATOR_NEAREST)->distance, 100);
  EXPECT_EQ(arrow(INDICATOR_FARTHEST)->distance, 300);
  EXPECT_NEAR(arrow(INDICATOR_WEAKEST)->degree, 90, 1e-6);
  // This is the direction (-2, -1), the slope of an isometric tile twice as wide as it is high.
  EXPECT_NEAR(arrow(INDICATOR_TWO_DIR)->degree, -153.434949, 1e-5);
  EXPECT_FALSE(arrow(INDICATOR_TWO_DIR)->distance);
  EXPECT_TRUE(arrow(INDICATOR_TWO_DIR)->backward);
  // The nearest foe is 100 away, out of a range of 50, so there is no arrow at all.
  EXPECT_FALSE(arrow(INDICATOR_NEAREST, 50));
}

TEST_F(CardPlay, TheRobotWeighsCostsCountersAndRequirements) {
  const BattleUnit& foe = battle.addUnit(CAMP_PLAYER, {0, 0});
  // Brings the power to exactly 5, whatever the deck starts with.
  deck().addPower(5 - deck().power());
  const CardPtr plain = giveEnemy({});
  const CardPtr costly = giveEnemy({}, {.power = 8});
  const CardPtr counter = giveEnemy({.counter_list = {foe.data->unit_id}});
  const CardPtr needy = giveEnemy(
      {.ult_skl_require = 1, .skl_rq_type = SKL_REQUIRE_TYPE_PEOPLE_COUNTS, .skl_rq_camp = -1, .skl_rq_max_count = 4});
  // A plain card's 100 and its own 80 equal the counter's 180, which sets up the tie.
  giveEnemy({.unit_pri = 80});

  // The priorities checked below are filled in by this call, so it has to come first.
  EXPECT_EQ(RobotData(battle.engine(), CAMP_ENEMY).analysePriority().card, counter);  // the earlier of two equals
  // No requirement 30, a front card without a tank in the deck 50, one hero behind 20.
  EXPECT_EQ(plain->variables.pri_realtime, 100);
  EXPECT_EQ(costly->variables.pri_realtime, 100 - 50 - 100);
  EXPECT_EQ(counter->variables.pri_realtime, 100 + 80);
  EXPECT_EQ(needy->variables.pri_realtime, 100 - 30 + 63);
}

TEST_F(CardPlay, TheRobotSeesCountersArriveBetweenThinks) {
  // The unit is made but not yet fielded, so that the counter's row can name its id in advance.
  const UnitData late = battle.makeCard({});
  const CardPtr plain = giveEnemy({});
  const CardPtr counter = giveEnemy({.counter_list = {late.unit_id}});
  // The robot must exist before the foe arrives, or the test would not show that it looks at the
  // field anew on each analysis.
  RobotData robot(battle.engine(), CAMP_ENEMY);
  const auto bonus = [&] {
    robot.analysePriority();
    return *counter->variables.pri_realtime - *plain->variables.pri_realtime;
  };
  EXPECT_EQ(bonus(), 0);
  battle.addUnit(CAMP_PLAYER, {0, 0}, late);
  EXPECT_EQ(bonus(), 80);
}

TEST_F(CardPlay, TheRobotWaitsForPowerThenPlaysGoodCardsTwoSecondsApart) {
  // The first card is too poor to be played at any power; the other two are good and cost 1 each.
  for (const int priority : {-1000, 200, 200}) giveEnemy({.unit_pri = priority}, {.power = 1});
  RobotData robot(battle.engine(), CAMP_ENEMY);
  const auto handAfter = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) robot.think(0.125);
    return deck().getHandList().size();
  };
  deck().addPower(3 - deck().power());
  // Five seconds of thinking at 3 power play nothing, because the robot waits for one or two more.
  // The 2 added next satisfy either choice.
  EXPECT_EQ(handAfter(40), 3u);
  deck().addPower(2);
  EXPECT_EQ(handAfter(1), 2u);
  EXPECT_EQ(handAfter(15), 2u);
  // This is the 16th think after the first play, and 16 * 0.125 is two seconds.
  EXPECT_EQ(handAfter(1), 1u);
  EXPECT_EQ(handAfter(80), 1u);
}

// The power it waits for is what it has and one or two more, but no more than the deck can hold: a robot that met
// its first think at full power would otherwise wait for good.
TEST_F(CardPlay, TheRobotStartingAtFullPowerStillPlays) {
  giveEnemy({.unit_pri = 200}, {.power = 1});
  deck().addPower(deck().powerLimit() - deck().power());
  RobotData robot(battle.engine(), CAMP_ENEMY);
  for (int i = 0; i < 4 && !deck().getHandList().empty(); ++i) robot.think(0.125);
  EXPECT_TRUE(deck().getHandList().empty());
}

TEST_F(CardPlay, EveryLandingLiesOnTheLaneEvenWithoutAFoe) {
  const UnitData archer =
      battle.makeCard({.attack_range = 600, .adjust = [](UnitInfoRow& row) { row.pos_type = POS_TYPE_BACK; }});
  for (const Camp camp : CAMPS) {
    RobotData robot(battle.engine(), camp);
    const BattleRect& rect = battle.engine().getBattleRect(camp);
    // Walks the landing types by number, so a type added after the last one named here goes
    // untested.
    for (int type = LANDING_TYPE_NORMAL; type <= LANDING_BESIDE_RANDOM_UNIT; ++type) {
      const Vec2 landing = robot.selectLandingPosition(archer, {.landing_type = static_cast<LandingType>(type)});
      // Only the normal landing is held to the front limit; the others may lie anywhere that a
      // casual placing allows.
      EXPECT_TRUE(rect.checkPosCanPlace(landing, type == LANDING_TYPE_NORMAL ? PLACE_FRONT_LIMIT : PLACE_CASUALY))
          << type;
    }
  }
}

TEST_F(CardPlay, AnUltimateNeedsEnergyAndItsRuleOrALastGasp) {
  const int blast = battle.defineSkill({.trigger_type = SKL_TRIGGER_ENERGY_QTE}, {.target_max_range = 300});
  BattleUnit& hero = battle.addUnit(CAMP_ENEMY, {0, 0}, {.skills = {blast}});
  hero.target = &battle.addUnit(CAMP_PLAYER, {100, 0});
  battle.config.put(AI_CONFIG,
                    {.id = hero.data->unit_id, .ult_skl_trg_type = QTE_TRIGGER_TARGET_LOW_HP, .skl_trg_arg1 = 40});
  const struct {
    double energy, own_hp, target_hp;
    // Both limits are strict: a target at 400 or a hero at 200 does not fire, while 399 or 199
    // does. Without full energy nothing fires. The last case has a healthy target, so the hero's
    // own low health is enough.
    bool fires;
  } cases[] = {{99, 100, 100, false}, {100, 200, 400, false}, {100, 1000, 399, true}, {100, 199, 1000, true}};
  RobotData robot(battle.engine(), CAMP_ENEMY);
  for (const auto& [energy, own_hp, target_hp, fires] : cases) {
    // All three values are set for each case, so that none depends on what an earlier shot left
    // behind.
    hero.gauges.carryEnergy(energy);
    hero.health.set(own_hp);
    hero.target->health.set(target_hp);
    EXPECT_EQ(robot.tryQte(hero), fires) << own_hp;
  }

  // This unit has full energy and little health but no AI row, and the missing row alone keeps it
  // from firing.
  BattleUnit& stranger = battle.addUnit(CAMP_ENEMY, {0, 50}, {.skills = {blast}});
  stranger.gauges.carryEnergy(100);
  stranger.health.set(100);
  const LogCapture logged;
  EXPECT_FALSE(robot.tryQte(stranger));
  EXPECT_TRUE(logged.contains(fmt::format("AiConfig lack {} unit id data.", stranger.data->unit_id)));
}

}  // namespace
}  // namespace tarvo
