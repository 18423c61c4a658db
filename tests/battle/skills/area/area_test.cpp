/*
 * Casts area skills at small groups of units and checks what each unit loses, gains or is marked
 * with. Plain cases are rows of a table, and lossesFromOneCast() turns each into one cast; skills
 * with a clock, tiers, buffs or summons have tests of their own. Those first set the strike times
 * or tier rows, then give the hero the skill and play it, because the skill is built on what is
 * configured by then.
 */
#include "config/tables/treasure_lv_config.h"
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

using AreaLineUp = LineUpFixture;
TEST_P(AreaLineUp, CostsEachFoeItsShare) { EXPECT_EQ(lossesFromOneCast(), GetParam().losses); }

// A row holds the class, its data, its card row, the expected losses and, where needed, the strike
// times. BigAoeFire divides its damage: two foes within 200 lose 50 each, a single one within 100
// loses the whole 100. ArrowRainSkill strikes at three points for 100 each.
INSTANTIATE_TEST_SUITE_P(
    Classes, AreaLineUp,
    testing::ValuesIn(std::vector<LineUpCase>{
        {"BigAoeFire", {}, acted(circle("self", 200)), {0, 0, 0}},  // only marks
        {"BigAoeFire", {}, acted(circle("self", 200)), {50, 50, 0}, {0.2, 0.5}},
        {"BigAoeFire", {}, acted(circle("self", 100)), {100, 0, 0}, {0.2, 0.5}},
        {"Nova", {.arg2 = 50}, acted(circle("self", 200)), {100, 100, 0}},
        {"ArrowRainSkill",
         {},
         circle("self", 200, {.tile_duration = 2000, .tile_points = {250, 250, 250}}),
         {300, 300, 0}},
        {"PersistantHurt", {.arg2 = 500, .arg3 = 3000}, acted(), {500, 0, 0}},  // the action's own strike, and four
        {"FallLgihtToBurned", {.target_number = 5}, {}, {0, 0, 100}},           // none burns
    }));

class AreaAttacks : public StrikeFixture {
 protected:
  // Writes one treasure row that tells how many tiers there are, then the tiers under consecutive
  // ids from first_row on, so their order in the list decides which tier each becomes. Six tiers
  // from 5049 fill 5049 to 5054 and replace rows stored there.
  void unlockTiers(int treasure_id, int first_row, const std::vector<SkillDataRow>& tiers) {
    battle.config.put(TREASURE_LV_CONFIG, {.id = treasure_id * 100 + 1, .skill_num = static_cast<int>(tiers.size())});
    for (SkillDataRow tier : tiers) {
      tier.id = first_row++;
      battle.config.put(SKILL_DATA_CONFIG, tier);
    }
  }
};

TEST_F(AreaAttacks, NovaHealsFriendsButNotItsCaster) {
  foe();
  BattleUnit& near = ally({-100, 0});
  BattleUnit& far = ally({-400, 0});
  // Half health leaves room for a heal to show. The ally at -100 gains the 50 from arg2, the one
  // at -400 is outside the circle of 200, and the hero, in its centre, gains nothing.
  for (BattleUnit* unit : {&hero, &near, &far}) unit->setHp(500);
  play(give("Nova", {.damage_value = FULL_ATTACK, .arg2 = 50}, circle("self", 200)));
  EXPECT_THAT((std::array{hero.health.hp(), near.health.hp(), far.health.hp()}), ElementsAre(500, 550, 500));
}

TEST_F(AreaAttacks, AChannelStrikesOnItsClockAndTakesItsEffectAway) {
  BattleUnit& enemy = foe();
  // Takes away the action's own strike, so the losses come from the channel's clock alone.
  strikeAt({});
  Skill& skill = give("PersistantHurt", {.damage_value = FULL_ATTACK, .arg2 = 500, .arg3 = 3000},
                      acted({.attack_effect = "hail"}));
  ASSERT_TRUE(start(skill));
  // An interval of 500 ms strikes every five ticks. The 3000 ms are 24 ticks of 125 ms, so the
  // cast is still on after them and ends in the next tick, together with its effect.
  EXPECT_THAT(changeTicks(enemy.health, 24), ElementsAre(5, 10, 15, 20));
  EXPECT_TRUE(skill.casting());
  EXPECT_EQ(scene.showing.size(), 1u);
  battle.tick();
  EXPECT_FALSE(skill.casting());
  EXPECT_TRUE(scene.showing.empty());
}

TEST_F(AreaAttacks, IceComesFirstAndAloneCarriesTheBuffs) {
  BattleUnit& first = foe();
  BattleUnit& second = foe({200, 0});
  const int chill = defineBuff({});
  strikeAt({0.1, 0.8});
  // Less than one strike of 100, so the ice kills this foe and the fire goes to the second. That
  // one loses 100 without the buff, which shows that fire does not carry it.
  first.setHp(50);
  play(give("FireIceAttack", inflicting(chill, -1000, {.damage_value = FULL_ATTACK, .arg4 = "fire", .arg5 = "ice"}),
            acted(homing())));
  EXPECT_EQ(lost(second), 100);
  EXPECT_FALSE(second.hasBuff(chill));
  EXPECT_THAT(scene.played, ElementsAre("ice", "fire"));

  // The first foe is dead, so the ice of this cast meets the second one and brings the buff.
  play(*skillOf(hero.skill_list.back()));
  EXPECT_TRUE(second.hasBuff(chill));
}

TEST_F(AreaAttacks, TheBreathFollowsTheLaneAndGrowsWithTheEnemyHeroes) {
  BattleUnit& below = foe({-100, -50});
  BattleUnit& further = foe({-300, -150});
  BattleUnit& above = foe({200, 100});
  Skill& skill = give("RedDragonFireballs", {.damage_value = FULL_ATTACK, .arg2 = 10},
                      acted({.aoe_arg1 = 60, .aoe_arg2 = 500, .tile_duration = 5000, .tile_points = {125, 2000}}));
  play(skill);  // the second strike would come after the cast
  // The first two foes stand on one diagonal down to the left, the third on the opposite side.
  // Three enemy heroes at 10 percent each raise the 100 to 130.
  EXPECT_THAT((std::array{lost(below), lost(further), lost(above)}), ElementsAre(130, 130, 0));
  EXPECT_THAT(scene.played, Contains("hl_penkou_down_left"));
  EXPECT_THAT(scene.popups, Contains("EXTRA_DAMAGE_RATIO"));

  for (BattleUnit* unit : {&below, &further, &above}) unit->die();
  // With no enemy hero left the skill falls back on the enemy base.
  skill.selectTarget();
  EXPECT_EQ(skill.target, engine().units().firstBase(CAMP_ENEMY));
}

TEST_F(AreaAttacks, ACrowdIsSixteenWhateverTheLimit) {
  const std::size_t before = engine().units().getAliveUnits(CAMP_PLAYER).size();
  ASSERT_TRUE(start(give("CrowdSkill", {.target_strategy = CASTER, .arg2 = 52}, {}, 7)));
  const UnitList& friends = engine().units().getAliveUnits(CAMP_PLAYER);
  EXPECT_EQ(friends.size(), before + 16);
  // The newcomers take their level from the skill, which was given at level 7.
  EXPECT_EQ(friends.back()->data->level, 7);
  EXPECT_EQ(friends.back()->position, hero.position + Vec2(70, -4));
}

TEST_F(AreaAttacks, LightningStrikesFiveBurningUnitsByItsTiers) {
  unlockTiers(1401, 5049, {{.arg2 = 10}, {.arg2 = 2}, {}, {.arg2 = 10}, {.arg2 = 3}, {.arg2 = 10000}});
  const int burning = defineBuff({.mark = "common_ignite_mark"});
  UnitList foes;
  for (int place = 0; place < 7; ++place) {
    foes.push_back(&foe({100.0 + 50 * place, 25.0 * place}));
    // The nearest foe does not burn and the other six do. Five strikes therefore have to pass over
    // the nearest and leave out the last.
    if (place > 0) foes.back()->createBuff(burning, FOREVER);
  }
  Skill& skill = give("FallLgihtToBurned", {.cd = 10000, .target_number = 7, .damage_value = FULL_ATTACK});
  EXPECT_EQ(skill.cooldown(), 5);
  play(skill);
  std::vector<double> losses;
  for (const BattleUnit* unit : foes) losses.push_back(lost(*unit));
  // 242 is 100 × 1.1 × 1.1 × 2: the two raises of 10 percent multiply, as adding them would give
  // 240.
  EXPECT_THAT(losses, ElementsAre(0, 242, 242, 242, 242, 242, 0));
}

TEST_F(AreaAttacks, AnUnburntUnitIsInReachByTheRoundedSquareOfTheReach) {
  BattleUnit& enemy = foe({137, 41});
  Skill& skill = give("FallLgihtToBurned", {.target_number = 1, .damage_value = FULL_ATTACK});
  const double distance_sq = utils::vectorDistanceSq(hero.phys_position, enemy.phys_position);
  for (const auto& [short_by, reached] : {std::pair{0.4, true}, {0.6, false}}) {
    // Makes the square of range plus radius fall short of the squared distance by exactly
    // `short_by`. For a whole squared distance n, n - 0.4 rounds up to n and reaches the foe,
    // while n - 0.6 rounds to n - 1 and does not.
    skill.max_range = std::sqrt(distance_sq - short_by) - enemy.radius;
    skill.selectTarget();
    EXPECT_EQ(skill.target == &enemy, reached) << "the square of the reach falls short by " << short_by;
  }
}

TEST_F(AreaAttacks, ThePhoenixAppliesEveryTier) {
  const int burn = defineBuff({});
  const int third = defineBuff({});
  const int sixth = defineBuff({});
  unlockTiers(1302, 5041,
              {{.arg2 = 10},
               {.arg2 = 1000},
               {.arg2 = third, .arg3 = 2000},
               {.arg2 = 10},
               {.arg2 = 500},
               {.arg2 = sixth, .arg3 = 4000},
               {.arg2 = 10}});
  BattleUnit& enemy = foe();
  ASSERT_TRUE(start(give("PhoenixFire", inflicting(burn, 3000, {.damage_value = FULL_ATTACK}))));
  // The three tiers of 10 multiply: 100 × 1.1 × 1.1 × 1.1 is 133.1, dealt as 133. The burn's 3
  // seconds grow by the tiers of 1000 and 500 ms to 4.5. No time passes after the start, so the
  // buffs still show their full length.
  EXPECT_EQ(lost(enemy), 133);
  for (const auto& [buff_id, seconds] : {std::pair{burn, 4.5}, {third, 2}, {sixth, 4}}) {
    ASSERT_TRUE(enemy.hasBuff(buff_id));
    EXPECT_EQ(enemy.getBuffById(buff_id)->timeLeft(), seconds);
  }
}

}  // namespace
}  // namespace tarvo::test
