/*
 * Casts skills that strike several times, in groups, bullet by bullet or from target to target,
 * and checks the number, timing and size of the strikes. Rows of a table cover the sums that one
 * cast costs each foe, and separate tests follow what happens between the strikes: clocks, buffs,
 * energy, summons and repeated casts. Strike times and modifiers are set before the cast that uses
 * them. Where a test casts repeatedly, it either refills the foe's health or counts on from the
 * earlier loss.
 */
#include <set>

#include "battle/projectile/skill_shot.h"
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

using BarrageLineUp = LineUpFixture;
TEST_P(BarrageLineUp, CostsEachFoeItsShare) { EXPECT_EQ(lossesFromOneCast(), GetParam().losses); }

// AttackTargetOneByOne spends one strike on each target: two strikes reach two of three foes, and
// with a single target the second strike is not spent on it again. DoubleHitSkill adds its extra
// hit on "all", but with "stun" only if the foe is stunned, so the same two strikes cost 200 or
// 100.
INSTANTIATE_TEST_SUITE_P(
    Classes, BarrageLineUp,
    testing::ValuesIn(std::vector<LineUpCase>{
        {"ManyMissiles", {.arg2 = 3, .arg3 = 250}, acted(), {300, 0, 0}},
        {"ManyMissiles", {.arg2 = 0, .arg3 = 250}, acted(), {0, 0, 0}},
        {"ManyMissilesBaseonSummons", {.arg2 = 250, .arg3 = 0, .arg4 = 20}, acted(), {120, 0, 0}},
        {"RobotFireSkill", {.arg2 = 9, .arg3 = 250}, acted(), {100, 0, 0}, {0.1}},  // ends with its cast
        {"AddProjectileAlternately", {.target_number = 3, .arg2 = 250}, acted(homing()), {100, 100, 100}},
        {"AlphaStrike", {.target_number = 3, .arg2 = 500}, acted(), {100, 100, 100}},
        {"AttackTargetOneByOne", {.target_number = 3}, acted(), {100, 100, 0}, {0.2, 0.5}},
        {"AttackTargetOneByOne", {.target_number = 1}, acted(), {100, 0, 0}, {0.2, 0.5}},
        {"OneShotManyBullets", {.target_number = 2}, acted(homing()), {400, 400, 0}, {0.2, 0.5}},
        {"SplitArrow", {.target_number = 3}, acted(homing()), {100, 40, 40}},
        {"DoubleHitSkill", {.arg2 = 1, .arg3 = 2, .arg4 = "all"}, acted(), {200, 0, 0}, {0.2, 0.5}, 2},
        {"DoubleHitSkill", {.arg2 = 1, .arg3 = 2, .arg4 = "stun"}, acted(), {100, 0, 0}, {0.2, 0.5}, 2},
        {"DoubleHitSkill", {.arg2 = 1, .arg3 = 2, .arg4 = "stun"}, acted(), {200, 0, 0}, {0.2, 0.5}},  // left on
    }));

using Barrages = StrikeFixture;

TEST_F(Barrages, GroupsKeepTheirClockAndBuffTheCaster) {
  BattleUnit& enemy = foe();
  const int buff = defineBuff({});
  ASSERT_TRUE(
      start(give("ManyMissiles", {.damage_value = FULL_ATTACK, .arg2 = 3, .arg3 = 500, .arg4 = buff, .arg5 = 9000})));
  // Three groups, five ticks apart for 500 ms, and nothing more in the other half of the 30 ticks.
  // The caster's buff of 9000 ms is still on by then.
  EXPECT_THAT(changeTicks(enemy.health, 30), ElementsAre(5, 10, 15));
  EXPECT_TRUE(hero.hasBuff(buff));
}

TEST_F(Barrages, SacrificedSummonsBuyGroups) {
  BattleUnit& enemy = foe();
  Skill& skill = give("ManyMissilesBaseonSummons", {.damage_value = FULL_ATTACK, .arg2 = 250, .arg3 = 3, .arg4 = 20});
  // Seven summons at three to a group pay for two groups; the seventh buys nothing. The total fits
  // 100 plus 20 for each group: 140 here, and 120 for the one group in the table.
  skill.editModifiers().summon_count = 7;
  ASSERT_TRUE(start(skill));
  EXPECT_THAT(changeTicks(enemy.health, 30), ElementsAre(5, 8));
  EXPECT_EQ(lost(enemy), 140);
}

TEST_F(Barrages, ASecondTriggerDuringTheGroupsCountsThemAfresh) {
  BattleUnit& enemy = foe({100, 0}, {.hp = 100'000});
  Skill& skill = give("ManyMissilesBaseonSummons", {.damage_value = FULL_ATTACK, .arg2 = 1000, .arg3 = 1}, acted());
  skill.editModifiers().summon_count = 3;
  ASSERT_TRUE(start(skill));
  // Waits for the moment when the first cast is over but its groups are still coming, a second
  // apart.
  ASSERT_TRUE(battle.runUntil([&] { return lost(enemy) > 0 && !skill.casting(); }));
  // Starting again drops what is left of the first cast. If the old groups were kept as well, more
  // than four changes would follow.
  ASSERT_TRUE(start(skill)) << refusal(skill);
  EXPECT_EQ(changeTicks(enemy.health, 60).size(), 3u + 1) << "three more, and the second cast's own attack frame";
}

TEST_F(Barrages, AlphaStrikeHoldsItsCastUntilTheLastStrike) {
  foe();
  BattleUnit& last = foe({200, 0});
  int offered = 0;
  // The event comes for any unit, so the listener counts only those for the hero.
  engine().events().registerEvent(EVENT_QTE_START, listener, [&](BattleUnit& unit) { offered += &unit == &hero; });
  Skill& skill = give("AlphaStrike", {.target_number = 2, .damage_value = FULL_ATTACK, .arg2 = 1500}, acted());
  play(skill, 1.5);
  EXPECT_TRUE(skill.casting());
  // Neither number can be negative, so a sum of 0 means that both the last strike and the offer
  // are still to come. They follow within the next 1.5 seconds, as the cast ends.
  EXPECT_EQ(lost(last) + offered, 0);
  battle.run(1.5);
  EXPECT_FALSE(skill.casting());
  EXPECT_EQ(lost(last), 100);
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(timesShown("js_alpha_strike_effect"), 2);
}

TEST_F(Barrages, BulletsLeaveFromFourPoints) {
  foe({300, 0});
  Skill& volley = give("OneShotManyBullets", {}, homing({.shift = 10}));
  ASSERT_TRUE(start(volley));
  // A set keeps equal values once, so its size is the number of different starting points, however
  // many bullets there are.
  std::set<double> starts;
  for (const SkillShot* shot : engine().units().projectileList()) starts.insert(shot->position.x);
  EXPECT_EQ(starts.size(), 4u);
  // Asked again once all four are out, it answers with the last muzzle.
  EXPECT_EQ(utils::vectorRound(volley.launchPoint().position).x,
            engine().units().projectileList().back()->source_position.x);
}

TEST_F(Barrages, TheExtraHitIsDecidedAfreshForEachCast) {
  BattleUnit& enemy = foe();
  strikeAt({0.2, 0.5}, 2);
  Skill& skill =
      give("DoubleHitSkill", {.damage_value = FULL_ATTACK, .arg2 = 1, .arg3 = 2, .arg4 = "frozen", .arg5 = "silence"},
           acted());
  // The silence lasts through the first cast, which therefore gets its extra hit, 200 in all. It
  // has run out by the second, which adds just 100; a decision kept from the first cast would
  // bring the loss to 400.
  enemy.createBuff(BUFF_SILENCE, 1);
  play(skill);
  EXPECT_EQ(lost(enemy), 200);
  play(skill);
  EXPECT_EQ(lost(enemy), 300);
}

TEST_F(Barrages, TheLichAvengesFriendlyHeroes) {
  BattleUnit& enemy = foe();
  give("LichDarkArrow", {.trigger_type = SKL_TRIGGER_PASSVIE, .damage_value = FULL_ATTACK, .arg2 = 250}, homing());
  const auto avenged = [&](BattleUnit& unit) {
    // Refills the foe, so that each call returns what one death alone has cost.
    enemy.setHp(enemy.health.limit());
    unit.die();
    battle.run(2);
    return lost(enemy);
  };
  const int whisper = battle.defineSkill({.trigger_type = SKL_TRIGGER_SELF_DIE, .target_strategy = CASTER});
  EXPECT_EQ(avenged(ally({-100, 0})), 100);
  // A friendly hero with a skill for its own death is avenged at the 250 of arg2 instead of 100. A
  // soldier or a hero of the other side is not avenged at all.
  EXPECT_EQ(avenged(ally({-100, 0}, {.skills = {whisper}})), 250);
  EXPECT_EQ(avenged(ally({-100, 0}, {.type = UNIT_TYPE_LITTLE})), 0);
  EXPECT_EQ(avenged(foe({300, 0})), 0);
}

TEST_F(Barrages, TheSwordGrowsWithItsStacksAndBringsLesserOnes) {
  BattleUnit& enemy = foe();
  Skill& skill =
      give("DamageBaseonBuffLevel", {.damage_value = FULL_ATTACK, .arg2 = BUFF_SWORD_STACKS, .arg3 = 2000, .arg4 = 3},
           acted({.track_type = "anim_projectile", .tile_duration = 500, .tile_points = {125}}));
  const auto one_cast = [&] {
    enemy.setHp(enemy.health.limit());
    play(skill, 2);
    return lost(enemy);
  };
  // Each cast adds 20 percent, 100, 120, then 140, and the fourth stays there because the stacks
  // are full.
  for (const double expected : {100, 120, 140, 140}) EXPECT_EQ(one_cast(), expected);

  const UnitList others{&foe({200, 0}), &foe({300, 0})};
  ally({-100, 0}, {.race = RACE_PROTOSS});
  skill.editModifiers().extra_target_damage_ratio = 0.5;
  ASSERT_TRUE(start(skill));
  EXPECT_TRUE(hero.has(ControlEffect::INVULNERABLE));
  // The sword appears only some time after the start, so its picture can be checked only once a
  // shot is in the list.
  ASSERT_TRUE(battle.runUntil([&] { return !engine().units().projectileList().empty(); }));
  EXPECT_EQ(engine().units().projectileList().front()->extra_params.tile_resource, "dts_sword3_effect");
  battle.run(2);
  // Half of the full 140 goes to the other foes. The sum is compared, so it does not matter which
  // of them is struck.
  EXPECT_EQ(lost(*others[0]) + lost(*others[1]), 70);
}

TEST_F(Barrages, ASwarmOnTheCasterHealsIt) {
  BattleUnit& enemy = foe();
  hero.setHp(500);
  play(give("AnimSelfProjectileAndHeal", {.damage_value = FULL_ATTACK, .arg2 = 150}, circle("targetAOE", 100)));
  EXPECT_EQ(hero.health.hp(), 650);
  EXPECT_EQ(lost(enemy), 100);
}

TEST_F(Barrages, AFlurryGuardsItsCasterOnlyWhileItLasts) {
  foe();
  strikeAt({0.1, 0.3, 0.5});
  // Stops after the last strike at 0.5 seconds but before the cast is over: the guard covers the
  // whole cast, not just its strikes.
  play(give("MultipleAttackSkill", {.arg2 = -1}, acted()), 0.75);
  EXPECT_TRUE(hero.has(ControlEffect::INVULNERABLE));
  battle.run(1);
  EXPECT_FALSE(hero.has(ControlEffect::INVULNERABLE));
}

TEST_F(Barrages, OverloadFiresUntilTheEnergyIsBelowZero) {
  BattleUnit& enemy = foe({100, 0}, {.hp = 100'000});
  Skill& overload = give("RobotOverloadSkill", {.arg2 = 10});
  hero.gauges.carryEnergy(100);
  hero.offence.ult_skill_bullets_interval = 1;
  // Gives the hero's own picture the attack frames of "boiler". This has to be stored before the
  // overload starts.
  battle.config.put(ANIM_ATK_FRAME_CONFIG, std::string(hero.res_name),
                    *battle.config.read(ANIM_ATK_FRAME_CONFIG, "boiler"));
  // The result is left unread, because an overload begins although start() answers false; the test
  // after this one checks that.
  start(overload);
  EXPECT_EQ(refusal(overload), "CAST_NO_REQUIRE");
  ASSERT_EQ(hero.lock_skill, hero.getSkillById(599));

  // Three ticks cost 2.5 energy here; the passives test doubles that to 5. So 120 ticks use up the
  // 100 and leave exactly 0, and the 41st round goes below it. The overload is still on at that
  // point and ends in the next tick.
  battle.tick(41 * 3);
  EXPECT_TRUE(hero.hasBuff(BUFF_OVERLOAD));
  battle.tick();
  EXPECT_FALSE(hero.gauges.overloaded() || hero.lock_skill || hero.current_skill || hero.hasBuff(BUFF_OVERLOAD));
  EXPECT_GT(lost(enemy), 0);
  EXPECT_NE(hero.getSkillById(600), nullptr);
  EXPECT_THAT(scene.showing, testing::Not(Contains(testing::Pair(testing::_, "boiler_flame"))));
}

TEST_F(Barrages, AnOverloadThatPlaysAnActionStillCountsAsNoCast) {
  foe();
  hero.gauges.carryEnergy(100);
  Skill& overload = give("RobotOverloadSkill", {.arg2 = 10}, acted());
  EXPECT_FALSE(start(overload)) << "so that the behaviour tree goes on to the fire in the same tick";
  EXPECT_TRUE(overload.casting() && hero.gauges.overloaded());
}

TEST_F(Barrages, OverloadPassivesRaiseTheFireAndTheDrain) {
  BattleUnit& enemy = foe();
  hero.offence.overload_extra_damage_ratio = 0.5;
  strikeAt({0.1});
  // The extra ratio of 0.5 turns 100 into 150.
  play(give("RobotFireSkill", {.damage_value = FULL_ATTACK, .arg2 = 1}, acted()));
  EXPECT_EQ(lost(enemy), 150);

  hero.gauges.carryEnergy(100);
  hero.offence.overload_extra_energy_ratio = 1;
  start(give("RobotOverloadSkill", {.arg2 = 10}));
  battle.tick(3);
  EXPECT_EQ(hero.gauges.energy(), 95);
}

TEST_F(Barrages, MirrorImagesJoinTheCaster) {
  const auto card = [&](int id) { return *UnitData::initializeByLevel(battle.config, id, {.level = 1}); };
  foe({80, 0});  // of the caster's own kind
  battle.addUnit(CAMP_ENEMY, {200, 0}, card(52));
  battle.addUnit(CAMP_ENEMY, {300, 0}, card(7));
  Skill& skill = give("DoubleMirrorSkill", {.target_number = 2, .call_ratio = 10000});
  // Sorting by buff keeps the two casts apart: images left from the first carry another buff and
  // are not counted in the second.
  const auto images = [&](int buff_id) {
    std::vector<int> ids;
    for (const BattleUnit* unit : engine().units().getAliveUnits(CAMP_PLAYER)) {
      if (unit->hasBuff(buff_id)) ids.push_back(unit->data->unit_id);
    }
    return ids;
  };
  ASSERT_TRUE(start(skill));
  // The nearest foe is passed over because it is of the hero's own kind, so the two images are of
  // the foes behind it.
  EXPECT_THAT(images(BUFF_MIRROR_IMAGE), ElementsAre(52, 7));
  skill.editModifiers().mirror_extra_ratio = 1.5;
  ASSERT_TRUE(start(skill));
  EXPECT_THAT(images(BUFF_GREATER_MIRROR_IMAGE), ElementsAre(52, 7));
}

}  // namespace
}  // namespace tarvo::test
