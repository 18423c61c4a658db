/*
 * Checks what a single blow does beyond its plain 100 damage: extra or reduced damage, healing,
 * cost to the striker, marks, stuns and critical hits. A table covers classes that one cast can
 * show, with both units set to fixed health first. The other tests need a sequence, because a
 * mark, a stun, a counter or an armed flag left by one cast decides what the next one does.
 */
#include "tests/battle/skills/talents/talent_fixture.h"

namespace tarvo::test {
namespace {

// A blow of 100 by a hero at 500 of 1000 health, on an undead foe at 1500 of 2000.
struct Blow {
  std::string skill_class;
  std::vector<std::string> args;
  double damage;
  // The default is the health the hero starts with, so a row that omits it also claims that the
  // blow neither heals nor hurts him.
  double own_hp = 500;
};

// Percentages of health here can refer to the limit: 5 in TrueDamageByTargetHp adds 5% of 2000, so
// 100 + 100 = 200, and 10 in AttackWithExtraRealDamage adds 200. Healing follows the damage dealt:
// 40% of 100 lifts the hero from 500 to 540. Equal bounds in RandomDamage make its draw certain.
// TakeEffectOnCaster turns the blow on the hero, 500 - 100 = 400.
const Blow BLOWS[] = {
    {"ExtraDamageByHp", {"2"}, 350},
    {"ExtraDamageToHalfHpUpper", {"30"}, 130},
    {"ExtraDamageToUndead", {"40"}, 140},
    {"MoreDamageByTargetHpLost", {}, 150},
    {"RandomDamage", {"70_70"}, 70},
    {"TrueDamageByTargetHp", {"5"}, 200},
    {"DampingDamage", {"30"}, 100},  // without an area there is no fall
    {"AttackWithExtraRealDamage", {"10"}, 300},
    {"AttackWithHealSkill", {"40"}, 100, 540},
    {"CritByLostHpSkill", {"10", "250"}, 250, 450},
    {"SuckbloodAndRealdamage", {"50"}, 100, 550},
    {"HurtSelfSkill", {}, 0, 250},
    {"TakeEffectOnCaster", {}, 0, 400},
    {"AttachBuffOnly", {}, 0},
};

class OneBlow : public TalentFixture, public testing::WithParamInterface<Blow> {};

TEST_P(OneBlow, DealsAndCostsWhatItsClassSays) {
  hero.setHp(500);
  enemy.setHp(1500);
  EXPECT_EQ(lossFrom(learnBlow(GetParam().skill_class, GetParam().args)), GetParam().damage);
  EXPECT_EQ(hero.health.hp(), GetParam().own_hp);
}

// The class name is the test name, so each class may have one row at most.
INSTANTIATE_TEST_SUITE_P(, OneBlow, testing::ValuesIn(BLOWS), [](const auto& each) { return each.param.skill_class; });

using OnHit = TalentFixture;

TEST_F(OnHit, DamageFallsFromTheCentreAndRisesWithEachBlowAndWhisper) {
  Skill& blast = learnClass("DampingDamage", {"30"}, {.damage_value = FULL_ATTACK},
                            {.target_max_range = 200, .aoe_origin = "self", .aoe_shape = "circle", .aoe_arg1 = 300});
  EXPECT_NEAR(lossFrom(blast), 65, 1);
  blast.max_range = 0;  // nothing to fall over
  const double full = enemy.health.hp();
  blast.doTakeDamage(hero, enemy);
  EXPECT_EQ(full - enemy.health.hp(), 100);

  const double before = enemy.health.hp();
  battle.cast(hero,
              learnClass("DamageUpgradeByTimes", {"50"}, {.damage_value = FULL_ATTACK}, {.actions = {"skill"}}).id());
  EXPECT_EQ(before - enemy.health.hp(), 150);

  for (const double y : {200, -200}) learn(ally({0, y}), {.trigger_type = SKL_TRIGGER_SELF_DIE});
  // Each of the two friends with a death skill multiplies the damage: 100 * 1.1 * 1.1 = 121, where
  // adding would give 120.
  EXPECT_EQ(lossFrom(learnBlow("ExtraDamageBaseonDeathWhisper", {"10"})), 121);
}

TEST_F(OnHit, MarksAreDrainedAndSetOff) {
  Skill& drain = learnBlow("SuckBloodWithMark", {"50", "spirit_fire"});
  Skill& spark = learnBlow("AttackWithExplode", {"2", "spirit_fire"});
  hero.setHp(500);
  lossFrom(drain);
  EXPECT_EQ(hero.health.hp(), 500);
  enemy.createBuff(defineBuff({.mark = "spirit_fire"}), FOREVER);
  lossFrom(drain);
  EXPECT_EQ(hero.health.hp(), 550);
  // Draining left the mark in place. Setting it off adds twice the blow, 100 + 200, and uses the
  // mark up, so the next hit is back at 100.
  EXPECT_EQ(lossFrom(spark), 300);
  EXPECT_EQ(lossFrom(spark), 100);
}

TEST_F(OnHit, StunsNeedArmingOrHidingAndInviteMoreDamage) {
  Skill& club = learnBlow("AttackWithStun");
  Skill& sap = learnBlow("AttackWithStunInSneak", {"2"});
  Skill& finisher = learnBlow("StunWithExtraDamage", {"60"});
  lossFrom(club);
  lossFrom(sap);
  // The finisher serves as the probe for a stun: 100 means that neither blow before it stunned,
  // 160 that the target is stunned.
  EXPECT_EQ(lossFrom(finisher), 100);

  learnPassive("ActiveAttackWithStun", {"100"});
  lossFrom(club);
  EXPECT_EQ(lossFrom(finisher), 160);

  // Without this the stun from the club would still be there and the last check would prove
  // nothing about the sap.
  enemy.removeAllBuffs();
  hero.createBuff(control("untargetable"), FOREVER);
  lossFrom(sap);
  EXPECT_TRUE(enemy.has(ControlEffect::STUN));
}

TEST_F(OnHit, ArmedAttacksWeakenMarkJoltAndMaim) {
  Skill& spear = learnBlow("AttackWithWeak");
  spear.editModifiers().weak_buff_id = bane;
  // The ratio is taken of the target's 2000 health: 0.01 adds 20 to the blow of 100.
  spear.editModifiers().attack_with_extra_real_damage_ratio = 0.01;
  EXPECT_EQ(lossFrom(spear), 120);
  EXPECT_TRUE(enemy.hasBuff(bane));

  Skill& marker = learnBlow("AttackWithHealMark");
  marker.editModifiers().heal_mark_chance = 100;
  lossFrom(marker);
  EXPECT_TRUE(hero.hasBuff(BUFF_HEAL_MARK));

  lossFrom(learnBlow("ReduceHpLimit", {"10"}));
  EXPECT_EQ(enemy.health.limit(), 1800);
  lossFrom(learnBlow("TeslaHitSkill", {"100"}));
  EXPECT_TRUE(enemy.hasBuff(BUFF_ELECTRIC_HURT));
}

TEST_F(OnHit, SureCriticalHits) {
  EXPECT_EQ(lossFrom(learnBlow("CritDamageSkill")), 100 * hero.getBaseProperty().crit_damage);
  Skill& third = learnBlow("SeveralTimesAttackWithCrit", {"3"});
  for (const bool armed : {false, false, true}) {
    third.triggerSkill();
    // Reading the flag also clears it, so each round shows what its own trigger did to the normal
    // attack.
    EXPECT_EQ(std::exchange(attack().editModifiers().next_normal_attack_crit, false), armed);
  }
  learnBlow("NextNormalAttackCrit").triggerSkill();
  EXPECT_TRUE(attack().modifiers().next_normal_attack_crit);
}

TEST_F(OnHit, LuckyHitsComeRoundAndAStunnedTargetIsStruckTwice) {
  learnPassive("ActiveNormalAttackWithExtraDamage", {"50", "3"});
  Skill& lucky = learnBlow("NormalAttackWithExtraDamageByTimes");
  // The third blow is the first lucky one, and the next follows after two more blows, not three.
  for (const double damage : {100, 100, 150, 100, 150}) EXPECT_EQ(lossFrom(lucky), damage);

  // Drops the luck set by the passive above, which would otherwise add to the blows counted below.
  hero.offence = {};
  Skill& twice = learnClass("NormalAttackWithExtraDamageByTimes", {"1", "2", "stun"}, {.damage_value = FULL_ATTACK},
                            {.actions = {"skill"}});
  // A second blow that is switched off by default. It lands when the target is stunned, which
  // makes 200 instead of 100.
  twice.phase_list[0].event_list.push_back({.time = 0.75, .unactive = true});
  for (const bool stunned : {false, true, false}) {
    // Both branches have to be void for the conditional to compile, hence the cast.
    stunned ? void(enemy.createBuff(BUFF_STUN, 5)) : enemy.removeAllBuffs();
    const double before = enemy.health.hp();
    battle.cast(hero, twice.id());
    EXPECT_EQ(before - enemy.health.hp(), stunned ? 200 : 100);
  }
}

}  // namespace
}  // namespace tarvo::test
