#include <gtest/gtest.h>

#include "battle/ai/target_scan.h"
#include "battle/core/battle_random.h"
#include "battle/core/buff_ids.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo {
namespace {

// Offsets across the screen are plane distances too.
class FightBehavior : public testing::Test {
 protected:
  BattleUnit& addAssassin(Vec2 offset) {
    const int stab = battle.defineSkill({.trigger_type = SKL_TRIGGER_CD, .assassin = 1, .assassin_blink = 1},
                                        {.actions = {"attack"}, .target_max_range = 100});
    return battle.addUnit(CAMP_PLAYER, offset, {.fights = true, .normal_attack = stab});
  }

  // The unit passes over a skill while it cools, and casts it the tick its cooldown is cut to nothing; the cast is then
  // broken off, so that the test goes on from a unit that casts nothing.
  void expectCastTheTickItCools(BattleUnit& unit, Skill& skill) {
    skill.setCooldownLeft(30);
    battle.tick(5);
    EXPECT_EQ(unit.current_skill, nullptr);
    skill.setCooldownLeft(0);
    battle.tick();
    ASSERT_EQ(unit.current_skill, &skill);
    unit.current_skill->interrupt();
    unit.current_skill = nullptr;
  }

  test::TestBattle battle;
};

TEST_F(FightBehavior, AHeroWithinReachComesBeforeANearerSoldier) {
  BattleUnit& archer = battle.addUnit(CAMP_PLAYER, {0, 0}, {.attack_range = 200});
  BattleUnit& soldier = battle.addUnit(CAMP_ENEMY, {80, 0}, {.type = UNIT_TYPE_LITTLE});
  battle.addUnit(CAMP_ENEMY, {-230, 0});
  EXPECT_EQ(scanForTarget(archer).candidate, &soldier);
  BattleUnit& hero = battle.addUnit(CAMP_ENEMY, {210, 0});
  EXPECT_EQ(scanForTarget(archer).candidate, &hero);
  hero.blinkOut();
  EXPECT_EQ(scanForTarget(archer).candidate, &soldier);

  // Reach counts to a hero's edge, so one that grows may come within it from far off.
  BattleUnit& giant = battle.addUnit(CAMP_ENEMY, {200, 100});  // 283 away, straight along the plane's y
  EXPECT_EQ(scanForTarget(archer).candidate, &soldier);
  giant.resetScale(4);
  EXPECT_EQ(scanForTarget(archer).candidate, &giant);
}

// The scan filters on what the index keeps of each unit, which must follow the unit both ways.
TEST_F(FightBehavior, AFoeIsPassedOverOnlyWhileItCannotBeChosen) {
  BattleUnit& archer = battle.addUnit(CAMP_PLAYER, {0, 0}, {.attack_range = 200});
  BattleUnit& far = battle.addUnit(CAMP_ENEMY, {150, 0});
  BattleUnit& near = battle.addUnit(CAMP_ENEMY, {80, 0});
  near.createBuff(BUFF_STEALTH, 1);
  EXPECT_EQ(scanForTarget(archer).candidate, &far);
  near.removeBuffById(BUFF_STEALTH);
  EXPECT_EQ(scanForTarget(archer).candidate, &near);
  near.blinkToSpecificPosition(near.position);
  EXPECT_EQ(scanForTarget(archer).candidate, &far);
  near.blinkIn();
  EXPECT_EQ(scanForTarget(archer).candidate, &near);
  near.die();
  EXPECT_EQ(scanForTarget(archer).candidate, &far);
}

TEST_F(FightBehavior, AnAssassinBlinksPastTheFrontToAShooter) {
  BattleUnit& assassin = addAssassin({-200, 0});
  battle.addUnit(CAMP_ENEMY, {-50, 0});
  BattleUnit& shooter = battle.addUnit(CAMP_ENEMY, {200, 0}, {.attack_range = 300});
  battle.tick();
  EXPECT_EQ(assassin.target, &shooter);
  EXPECT_EQ(assassin.state, STATE_OUT);
}

TEST_F(FightBehavior, ALockedTargetIsKeptUntilItDies) {
  BattleUnit& fighter = battle.addUnit(CAMP_PLAYER, {0, 0}, {.fights = true});
  BattleUnit& first = battle.addUnit(CAMP_ENEMY, {250, 0}, {.hp = 450});
  ASSERT_TRUE(battle.runUntil([&] { return fighter.target_locked; }));
  BattleUnit& nearer = battle.addUnit(CAMP_ENEMY, fighter.position - battle.at({50, 0}));
  ASSERT_TRUE(battle.runUntil([&] { return !first.isAlive(); }));
  EXPECT_EQ(nearer.health.hp(), nearer.health.limit());
  EXPECT_TRUE(battle.runUntil([&] { return nearer.health.hp() < nearer.health.limit(); }, 4));
}

TEST_F(FightBehavior, ACrowdFromBehindItsOwnBaseAllReachesTheEnemyBase) {
  const Vec2 behind_base = battle.engine().getBattleRect(CAMP_PLAYER).our_base_pos - battle.at({100, 50});
  UnitList crowd;
  for (int i = 0; i < 10; ++i) crowd.push_back(&battle.addUnit(CAMP_PLAYER, behind_base, {.fights = true}));
  battle.run(20);
  for (const BattleUnit* unit : crowd) {
    ASSERT_EQ(unit->target, battle.engine().units().firstBase(CAMP_ENEMY));
    EXPECT_LE(distance(unit->phys_position, unit->target->phys_position), unit->attack_range + unit->target->radius);
    for (const BattleUnit* other : crowd) {
      EXPECT_TRUE(other == unit || distance(unit->phys_position, other->phys_position) > unit->radius);
    }
  }
}

TEST_F(FightBehavior, TheArenaIgnoresBasesWhileAFighterLives) {
  battle.params.mode = MODE_ARENA;
  BattleUnit& fighter = battle.addUnit(CAMP_PLAYER, {400, 200});
  BattleUnit& far_foe = battle.addUnit(CAMP_ENEMY, {-400, -200});
  battle.tick();
  EXPECT_EQ(fighter.target, &far_foe);
}

TEST_F(FightBehavior, OnlyTheEnemyFiresChargedUltimatesByItself) {
  const int blast = battle.defineSkill({.trigger_type = SKL_TRIGGER_ENERGY_QTE, .damage_value = {1, 1}},
                                       {.actions = {"skill"}, .target_max_range = 300});
  BattleUnit& ours = battle.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {blast}});
  BattleUnit& theirs = battle.addUnit(CAMP_ENEMY, {100, 0}, {.skills = {blast}});
  ours.gauges.carryEnergy(99);
  theirs.gauges.carryEnergy(99);
  battle.run(2);
  EXPECT_EQ(ours.health.hp(), ours.health.limit());
  ours.gauges.carryEnergy(100);
  theirs.gauges.carryEnergy(100);
  battle.run(3);
  EXPECT_LT(ours.health.hp(), ours.health.limit());
  EXPECT_EQ(theirs.health.hp(), theirs.health.limit());
}

// A charged ultimate that waits for its button leaves the tree free to pass over the cooling skills beside it, but only
// while its camp's buttons are pressed by hand: once the unit is won over to the camp that casts by itself, it fires.
TEST_F(FightBehavior, AnUltimateWaitingForItsButtonHoldsBackNoOtherSkillUntilItsCampCastsByItself) {
  const int blast = battle.defineSkill({.trigger_type = SKL_TRIGGER_ENERGY_QTE, .damage_value = {1, 1}},
                                       {.actions = {"skill"}, .target_max_range = 300});
  const int timed = battle.defineSkill({.cd = 60000, .trigger_type = SKL_TRIGGER_CD},
                                       {.actions = {"skill"}, .target_max_range = 300});
  BattleUnit& unit = battle.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {blast, timed}});
  battle.addUnit(CAMP_ENEMY, {100, 0}, {.hp = 1'000'000});
  battle.addUnit(CAMP_PLAYER, {-100, 0}, {.hp = 1'000'000});
  unit.global_cd = -1;
  unit.gauges.carryEnergy(100);
  Skill& later = skillOf(*unit.getSkillByIndex(3));
  expectCastTheTickItCools(unit, later);

  later.setCooldownLeft(30);
  battle.tick(5);
  EXPECT_EQ(unit.current_skill, nullptr);
  battle.engine().units().changeUnitCamp(unit, CAMP_ENEMY, true);
  EXPECT_TRUE(battle.runUntil([&] { return unit.current_skill == unit.ultimate(); }, 1));
}

// The tree passes over a skill that waits for its gauge, beside others that cool down for long, but casts it the tick
// the gauge is full.
TEST_F(FightBehavior, ASkillWaitingForItsGaugeIsCastTheTickTheGaugeFills) {
  for (const TriggerType trigger : {SKL_TRIGGER_ENERGY, SKL_TRIGGER_FULLPOWER}) {
    test::TestBattle fresh;
    const auto define = [&fresh](TriggerType type) {
      return fresh.defineSkill({.cd = 60000, .trigger_type = type}, {.actions = {"skill"}, .target_max_range = 300});
    };
    BattleUnit& unit = fresh.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {define(trigger), define(SKL_TRIGGER_CD)}});
    fresh.addUnit(CAMP_ENEMY, {100, 0}, {.hp = 1'000'000});
    unit.global_cd = -1;
    skillOf(*unit.getSkillByIndex(3)).setCooldownLeft(30);
    fresh.tick(5);
    EXPECT_EQ(unit.current_skill, nullptr) << trigger;
    trigger == SKL_TRIGGER_ENERGY ? unit.gauges.carryEnergy(100) : unit.gauges.fillFury();
    fresh.tick();
    EXPECT_EQ(unit.current_skill, unit.ultimate()) << trigger;
  }
}

TEST_F(FightBehavior, TheGlobalCooldownHoldsBackCooldownSkillsButNotThoseByHealth) {
  const auto define = [this](TriggerType trigger) {
    return battle.defineSkill({.trigger_type = trigger}, {.actions = {"skill"}, .target_max_range = 300});
  };
  BattleUnit& unit =
      battle.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {define(SKL_TRIGGER_CD), define(SKL_TRIGGER_BY_HP)}});
  battle.addUnit(CAMP_ENEMY, {100, 0});
  unit.global_cd = 5;
  battle.tick();
  EXPECT_EQ(unit.current_skill, unit.getSkillByIndex(3));
  EXPECT_TRUE(battle.runUntil([&] { return unit.current_skill == unit.ultimate(); }, 8));
}

TEST_F(FightBehavior, ALockedSkillHoldsBackTheNormalAttackUnlessTheUnitIsSilenced) {
  const int dud = battle.defineSkill({.skill_chance = -1, .trigger_type = SKL_TRIGGER_CD}, {.actions = {"skill"}});
  BattleUnit& unit = battle.addUnit(CAMP_PLAYER, {0, 0}, {.fights = true, .skills = {dud}});
  const BattleUnit& foe = battle.addUnit(CAMP_ENEMY, {80, 0});
  unit.lock_skill = unit.ultimate();
  battle.run(3);
  EXPECT_EQ(foe.health.hp(), foe.health.limit());
  unit.buff_effects.add(ControlEffect::SILENCE);
  EXPECT_TRUE(battle.runUntil([&] { return foe.health.hp() < foe.health.limit(); }, 3));
}

// The tree asks after a cooling skill every tick. One whose chance is not sure draws for it each time, in cooldown or
// not, so the tree may pass over only one whose chance is sure, which is refused without a draw.
TEST_F(FightBehavior, ACoolingSkillDrawsForItsChanceOnlyIfTheChanceIsNotSure) {
  struct Case {
    int chance;
    std::uint64_t draws;
  };
  for (const Case& each : {Case{5000, 10}, Case{10000, 0}}) {
    test::TestBattle fresh;
    const int timed = fresh.defineSkill({.cd = 60000, .skill_chance = each.chance, .trigger_type = SKL_TRIGGER_CD},
                                        {.actions = {"skill"}, .target_max_range = 300});
    BattleUnit& unit = fresh.addUnit(CAMP_PLAYER, {0, 0}, {.fights = true, .skills = {timed}});
    Skill& skill = skillOf(*unit.ultimate());
    EXPECT_EQ(skill.refused_in_cooldown, each.chance == 10000);
    skill.setCooldownLeft(30);
    unit.global_cd = -1;
    const auto before = fresh.engine().random().draws();
    fresh.tick(10);
    EXPECT_EQ(fresh.engine().random().draws() - before, each.draws) << each.chance;
    EXPECT_TRUE(skill.coolingDown());
  }
}

// The tree passes over skills that are sure to be cooling still, but a cooldown that is cut short, or a skill that
// comes or restarts meanwhile, is asked after again at once.
TEST_F(FightBehavior, ASkillIsCastTheTickItsCooldownIsCutShortOrItComes) {
  const auto define = [this](int cd) {
    return battle.defineSkill({.cd = cd, .trigger_type = SKL_TRIGGER_CD},
                              {.actions = {"skill"}, .target_max_range = 300});
  };
  BattleUnit& unit = battle.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {define(60000), define(60000)}});
  battle.addUnit(CAMP_ENEMY, {100, 0});
  unit.global_cd = -1;
  Skill& first = skillOf(*unit.ultimate());
  Skill& second = skillOf(*unit.getSkillByIndex(3));
  first.setCooldownLeft(30);
  expectCastTheTickItCools(unit, second);

  battle.tick(5);
  SkillSlot* added = unit.addSkill(define(0), 1, true);
  battle.tick();
  EXPECT_EQ(unit.current_skill, added);
}

}  // namespace
}  // namespace tarvo
