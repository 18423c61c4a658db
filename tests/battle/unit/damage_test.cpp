/*
 * Sends single hits from one attacker to one victim and checks what comes of them, from the buffed
 * properties that a hit reads, through miss, critical and armour, to marks, immunities, shields
 * and life steal. Some tests stop at the worked-out result through calculate, others let the hit
 * land through lossTo and measure the victim's health. Ratios written in thousands are
 * ten-thousandths, so 5000 is a half. Marks, shields and health carry over from one hit to the
 * next within a test, so the order of the hits matters.
 */
#include <cmath>

#include "battle/buff/aura_manager.h"
#include "battle/buff/buff_factory.h"
#include "battle/skill/skill.h"
#include "tests/battle/unit/unit_fixture.h"
#include "tests/support/battle/recording_observer.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;

class Damage : public UnitFixture {
 protected:
  // The members are built before this body runs, so the views are set up when both units are
  // already spawned. The destructor's body runs before the members go, so selfRemove is called
  // while scene still exists; the base class is torn down only after scene is gone.
  Damage() { engine().initViews(scene); }
  ~Damage() override { engine().selfRemove(); }

  // Asks for both property sets anew on each call, so a test can edit a card between two calls and
  // see the effect in the second.
  DamageResult calculate(double value, DamageType type, int skill_type = SKL_TYPE_NORMAL_ATK) {
    return victim.calculateDamage(value, type, attacker, attacker.getAttackProperties(), victim.getDefenceProperties(),
                                  skill_type);
  }

  // The hit points that the victim loses to a normal attack, or to a hit without a skill.
  double lossTo(Hit hit, bool normal_attack = false) {
    // The hit holds only a pointer to these properties, so the local copy has to outlive
    // takeDamage. The hit itself comes by value, which lets a table of const cases be passed in. A
    // heal makes the result negative.
    const AttackProperties snapshot = attacker.getAttackProperties();
    hit.attacker = &attacker;
    hit.attacker_property = &snapshot;
    hit.skill = normal_attack ? attacker.basic_skill : nullptr;
    const double before = victim.health.hp();
    victim.takeDamage(hit);
    return before - victim.health.hp();
  }

  RecordingObserver scene;
  // The races and camps differ on purpose: the bonus against other races needs the first, the
  // count of foe heroes the second.
  BattleUnit& attacker = spawn({.row = {.race = 1, .skill_normal_id = defineAttack()}});
  BattleUnit& victim = spawn({.row = {.race = 2, .mate = GENDER_MALE}, .camp = CAMP_ENEMY, .offset = {200, 100}});
};

TEST_F(Damage, SnapshotCompoundsBuffsAndLeavesTheCardAlone) {
  BuffDataRow half_again;
  half_again.properties[PROP_AD] = {2, 5000};
  const int buff = defineBuff(half_again);
  // The same buff twice multiplies rather than adds: 100 × 1.5 × 1.5 = 225, and the flat 5 comes
  // on top without being scaled, which makes 230. Adding the two ratios would give 205.
  attacker.createBuff(buff, FOREVER);
  attacker.createBuff(buff, FOREVER);
  attacker.extra_ad = 5;
  EXPECT_EQ(attacker.getBaseProperty().ad, 230);
  EXPECT_EQ(attacker.base_property.ad, 100);
}

// The snapshot is kept between asks: each change of the card's own properties shows in the next one, also a card
// copied over it that has been changed as many times as it.
TEST_F(Damage, SnapshotFollowsTheCardsOwnProperties) {
  UnitData other = *attacker.data;
  EXPECT_EQ(attacker.getBaseProperty().ad, 100);
  attacker.data->editBaseProperty().ad = 120;
  EXPECT_EQ(attacker.getBaseProperty().ad, 120);

  // Both cards have now been edited once, so their change counts are equal although their values
  // differ. A snapshot that compared the count alone would still answer 120 after the copy.
  other.editBaseProperty().ad = 150;
  ASSERT_EQ(other.propertyChanges(), attacker.data->propertyChanges());
  *attacker.data = other;
  EXPECT_EQ(attacker.getBaseProperty().ad, 150);
}

// What a hit reads of its parties is the snapshot's, whether worked out or kept: the buffs, the extra armour and the
// resistance that lost health gives.
TEST_F(Damage, AttackAndDefenceAreThoseOfTheSnapshot) {
  BuffDataRow hardened;
  hardened.properties[PROP_ARM] = {2, 5000};
  hardened.properties[PROP_DODGE] = {1, 40};
  // Armour is 60 × 1.5 + 7 = 97. Resistance is 80 + 3, and the 250 lost hit points supply the
  // other 20 of the 103.
  victim.data->editBaseProperty().arm = 60;
  victim.data->editBaseProperty().armp = 80;
  victim.createBuff(defineBuff(hardened), FOREVER);
  victim.extra_arm = 7;
  victim.extra_armp = 3;
  victim.extra_ad = 5;
  victim.defence.lost_hp_to_armp_open = true;
  victim.addHp(-250, DAMAGE_TYPE_REAL);

  // Nothing changes between the two rounds, so the first may have to work the snapshot out and the
  // second can use the kept one. Both must give the same numbers.
  for (const char* ask : {"worked out", "kept"}) {
    SCOPED_TRACE(ask);
    const DefenceProperties defence = victim.getDefenceProperties();
    const AttackProperties attack = victim.getAttackProperties();
    const PropertySet snapshot = victim.getBaseProperty();
    EXPECT_EQ(attack.armp, snapshot.armp);
    EXPECT_EQ(attack.ad, snapshot.ad);
    EXPECT_EQ(defence.arm, snapshot.arm);
    EXPECT_EQ(defence.armp, snapshot.armp);
    EXPECT_EQ(defence.dodge, snapshot.dodge);
    EXPECT_EQ(defence.arm, 97);
    EXPECT_EQ(defence.armp, 103);
    EXPECT_EQ(defence.dodge, 40);
    EXPECT_EQ(attack.ad, 105);
  }
}

TEST_F(Damage, ArmourIsWeighedAgainstUnbuffedPower) {
  victim.data->editBaseProperty().arm = 100;
  // The extra 900 must not count: 50 × 100 / (100 + 100 armour) = 25, while a power of 1000 would
  // give about 45. Armour does not touch the AP hit, and a result under 1 is lifted to 1.
  attacker.extra_ad = 900;
  EXPECT_EQ(calculate(50, DAMAGE_TYPE_AD).damage, 25);
  EXPECT_EQ(calculate(50, DAMAGE_TYPE_AP).damage, 50);
  EXPECT_EQ(calculate(0.3, DAMAGE_TYPE_AD).damage, 1);

  // Half of the armour is now broken for the AD hit: 50 × 100 / (100 + 50) = 33.33. The AP hit
  // meets three times the full armour, 40 × 100 / (100 + 300) = 10, so the break does not lower
  // what is converted.
  victim.defence.arm_to_armp_ratio = 3;
  attacker.data->editBaseProperty().extra_arm_break_ratio = 5000;
  EXPECT_EQ(calculate(40, DAMAGE_TYPE_AP).damage, 10);
  EXPECT_NEAR(calculate(50, DAMAGE_TYPE_AD).damage, 33.33, 0.01);
}

TEST_F(Damage, RatingsOfZeroGiveDefinedResults) {
  // A power of 0 against no armour would be 0 / 0 in the armour formula; the hit is expected to
  // keep its full value. With a hit rating of 0 the answer is a miss.
  attacker.data->editBaseProperty().ad = 0;
  const DamageResult result = calculate(50, DAMAGE_TYPE_AD);
  EXPECT_EQ(result.damage, 50);
  EXPECT_FALSE(result.crit);

  attacker.data->editBaseProperty().hit = 0;
  EXPECT_TRUE(calculate(50, DAMAGE_TYPE_AD).miss);
}

TEST_F(Damage, HitAndCriticalChancesFollowTheRatings) {
  victim.data->editBaseProperty().dodge = 100;
  victim.data->editBaseProperty().crit_resist = 125;
  attacker.data->editBaseProperty().crit_chance = 1000;
  std::map<double, int> counts;
  // Half of the hits miss and are counted under 0; half of the rest are criticals, which double 10
  // to 20. The margin of 120 is about four standard deviations for 4000 tries.
  for (int i = 0; i < 4000; ++i) ++counts[calculate(10, DAMAGE_TYPE_REAL).damage];
  EXPECT_NEAR(counts[0], 2000, 120);
  EXPECT_NEAR(counts[20], 1000, 120);
}

TEST_F(Damage, UltimatesDrawNothingAndOnlyAMarkDodgesThem) {
  victim.data->editBaseProperty().dodge = 1e9;
  attacker.createBuff(defineMark("crit_mark"), FOREVER);
  // The count of draws is compared because one extra draw would shift each later random result of
  // the battle. Neither the huge dodge rating nor the critical mark alters the 10.
  const auto draws = engine().random().draws();
  EXPECT_EQ(calculate(10, DAMAGE_TYPE_REAL, SKL_TYPE_ULT_SKILL).damage, 10);
  EXPECT_EQ(engine().random().draws(), draws);

  victim.createBuff(defineMark("dodge_skill_attack", 10000), FOREVER);
  EXPECT_TRUE(calculate(10, DAMAGE_TYPE_REAL, SKL_TYPE_ULT_SKILL).miss);
}

TEST_F(Damage, AttackerBonusesApplyInOrder) {
  attacker.offence.extra_damage_to_stun_target_ratio = 1;
  attacker.offence.extra_damage_each_foe_hero_ratio = 30;
  attacker.offence.extra_damage_to_some_race = {RaceRule::OTHER_RACES, 0.5};
  // The stun ratio of 1 doubles 100 to 200, the one foe hero adds 30, and the race ratio then
  // scales the sum: 230 × 1.5 = 345. Another order would give another number.
  victim.createBuff(defineEffect("stun"), FOREVER);
  EXPECT_EQ(attacker.extraDamage(100, victim), (200 + 30) * 1.5);

  // Stone on top of stun takes the stun bonus away, which leaves 130 × 1.5 = 195.
  victim.createBuff(defineEffect("stone"), FOREVER);
  EXPECT_EQ(attacker.extraDamage(100, victim), (100 + 30) * 1.5);
}

TEST_F(Damage, MarksChangeWhatLands) {
  struct Case {
    BattleUnit& holder;
    const char* mark;
    Hit hit;
    double loss;
  };
  const Case cases[]{
      {victim, "final_damage_increase", {100, DAMAGE_TYPE_AD}, 150},
      {victim, "crit_damage_decrease", {.value = 100, .crit = true}, 50},
      {victim, "crit_damage_decrease", {100}, 100},
      {victim, "spirit_fire", {100, DAMAGE_TYPE_AP}, 150},
      {victim, "spirit_fire", {100, DAMAGE_TYPE_AD}, 100},
      {victim, "weak_and_rage", {100, DAMAGE_TYPE_HEAL}, -150},
      {victim, "attack_speed_and_weak", {100}, 120},
      {victim, "damage_decrease_and_strong", {100}, 80},
      {victim, "immune_skill_damage", {100}, 0},
      {attacker, "damage_decrease_and_strong", {100}, 80},
      {attacker, "skill_damage_increase", {100}, 150},
      {attacker, "extra_hp_ratio_damage", {50}, 550},
      {attacker, "heal_increase", {100, DAMAGE_TYPE_HEAL}, -150},
  };
  // Starting at 700 leaves room both for the loss of 550 and for a heal of 150. That 550 is 50
  // plus half of a maximum of 1000, not of the 700 left. Marks that answer with 120 or 80 use the
  // second argument, 2000. Each mark is removed so that the next case starts without it.
  for (const Case& test : cases) {
    victim.health.set(700);
    test.holder.createBuff(defineMark(test.mark, 5000, 2000), FOREVER);
    EXPECT_EQ(lossTo(test.hit), test.loss) << test.mark;
    test.holder.removeBuffByMark(test.mark);
  }
}

TEST_F(Damage, DeathMarkServesItsOwnAuthorOnly) {
  victim.createBuff(defineMark("death_mark", 10000, Arg("test_dummy")), FOREVER);
  EXPECT_EQ(lossTo({100}), 100);
  // The mark alone adds nothing; the attacker's own flag has to be up before its 10000 doubles the
  // hit.
  attacker.offence.death_mark_active = true;
  EXPECT_EQ(lossTo({100}), 200);
}

TEST_F(Damage, ReductionsLeaveAtLeastOne) {
  // A reduction of 150% would turn 100 into -50, a heal, if the result were not held at 1.
  victim.data->editBaseProperty().final_damage_dec_ratio = 15000;
  EXPECT_EQ(lossTo({100}), 1);
}

TEST_F(Damage, ImmunitiesSayWhy) {
  victim.createBuff(defineEffect("physical_immune"), FOREVER);
  victim.buildSacredShield();
  EXPECT_EQ(lossTo({.value = 100, .miss = true}), 0);
  EXPECT_EQ(lossTo({100, DAMAGE_TYPE_AD}), 0);
  lossTo({100, DAMAGE_TYPE_HEAL});
  EXPECT_EQ(lossTo({0, DAMAGE_TYPE_AP}), 0);
  // The sacred shield is spent by now, and physical immunity does not cover AP, so this hit lands
  // whole and adds no popup.
  EXPECT_EQ(lossTo({100, DAMAGE_TYPE_AP}), 100);
  EXPECT_THAT(scene.popups, ElementsAre("miss", "physical_immune", "immune"));
}

TEST_F(Damage, BuildingsHalveSkillsAndRefuseHeals) {
  victim.createBuff(defineEffect("building"), FOREVER);
  // A hit without a skill counts as skill damage here and is halved; only the normal attack keeps
  // its 100.
  EXPECT_EQ(lossTo({100}), 50);
  EXPECT_EQ(lossTo({100}, true), 100);
  EXPECT_EQ(lossTo({100, DAMAGE_TYPE_HEAL}), 0);
}

TEST_F(Damage, BrokenShieldDoesNotPassOnToTheLifeShield) {
  listenTo(EVENT_SHIELD_BREAK);
  victim.attachShield(DAMAGE_TYPE_AD, 30);
  victim.attachShield(DAMAGE_TYPE_REAL, 50);
  // The AD shield takes 30 and breaks, and the other 70 go to health although the life shield
  // still holds 50. Real damage passes the life shield by, and the AP hit then takes 40 from it,
  // leaving 10.
  EXPECT_EQ(lossTo({100, DAMAGE_TYPE_AD}), 70);
  EXPECT_EQ(lossTo({40, DAMAGE_TYPE_REAL}), 40);
  EXPECT_EQ(lossTo({40, DAMAGE_TYPE_AP}), 0);
  EXPECT_EQ(victim.shield.amount(DAMAGE_TYPE_REAL), 10);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_THAT(scene.popups, ElementsAre("absorb"));

  victim.createBuff(defineMark("shield_enhance", 10000), FOREVER);
  EXPECT_EQ(lossTo({100, DAMAGE_TYPE_AD}), 40);
}

TEST_F(Damage, TimedShieldsRunOutInTheUnitsTicksAndOthersStay) {
  attacker.attachShield(DAMAGE_TYPE_AD, 30, 0.5);
  attacker.attachShield(DAMAGE_TYPE_AP, 20);
  EXPECT_TRUE(attacker.shield.timed());
  const int steps = stepsUntil([&] { return attacker.shield.amount(DAMAGE_TYPE_AD) == 0; });
  // Rounded up, since a shield can only end on a whole tick.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(0.5 * TICKS_PER_SECOND)));
  EXPECT_FALSE(attacker.shield.timed());
  step(TICKS_PER_SECOND);
  EXPECT_EQ(attacker.shield.amount(DAMAGE_TYPE_AP), 20);

  // The timer has already stopped once, so this also checks that a later timed shield starts it
  // again.
  attacker.attachShield(DAMAGE_TYPE_REAL, 10, 0.2);
  EXPECT_TRUE(attacker.shield.timed());
  step(TICKS_PER_SECOND);
  EXPECT_EQ(attacker.shield.amount(DAMAGE_TYPE_REAL), 0);
}

TEST_F(Damage, ListenerMayReplaceTheValue) {
  engine().events().registerEvent(EVENT_UNIT_WILL_HURT, listener,
                                  [](const HurtEvent& hurt) { hurt.victim.specific_damage = hurt.value / 4; });
  EXPECT_EQ(lossTo({100}, true), 25);
  // The quarter reaches only the normal attack, and the 25 set before does not linger into this
  // hit.
  EXPECT_EQ(lossTo({100}), 100);
}

TEST_F(Damage, NormalAttackStealsLifeAndIsReflected) {
  attacker.health.set(500);
  attacker.data->editBaseProperty().suck_blood = 2000;
  lossTo({200});
  EXPECT_EQ(attacker.health.hp(), 500);
  lossTo({200}, true);
  EXPECT_EQ(attacker.health.hp(), 540);

  victim.createBuff(defineMark("fight_back", 5000), FOREVER)->skill_owner = skillOf(attacker.basic_skill);
  lossTo({200}, true);
  // Half of 200 comes back as 100, and the 20% life steal still gives 40, so the attacker ends at
  // 480.
  EXPECT_EQ(attacker.health.hp(), 540 - 100 + 40);
}

TEST_F(Damage, DoubleHealAuraRaisesHealsWithoutTurningTheHealed) {
  const int doubling = defineBuff({.is_aura = 1, .aura_type = AURA_TYPE_DOUBLE_HEAL});
  engine().auraManager().addBuff(
      *engine().buffFactory().createBuff({.buff_id = doubling, .owner = &attacker, .caster = &attacker, .time = -1}));
  BattleUnit& comrade = spawn({.offset = {-200, -100}});
  comrade.health.set(500);
  const double facing = comrade.std_degree;
  const Hit heal{.value = 100, .type = DAMAGE_TYPE_HEAL, .attacker = &attacker, .skill = attacker.basic_skill};
  comrade.takeDamage(heal);
  // The heal of 100 arrives as 150 while the aura's owner lives; after its death the same hit
  // gives 100 again.
  EXPECT_EQ(comrade.health.hp(), 650);
  EXPECT_EQ(comrade.std_degree, facing) << "the line from the aura is only drawn";

  attacker.die();
  comrade.takeDamage(heal);
  EXPECT_EQ(comrade.health.hp(), 750);
}

TEST_F(Damage, LimitBreaksRaiseTheMaximumAndNeverKill) {
  victim.health.set(800);
  // 800 + 500 is held at the ceiling of 1100, and the limit rises with it. Lowering the limit then
  // does nothing, as it may not fall below the health left. Once health is down to 1 the same call
  // takes the full 200.
  victim.addHpWithLimitBreak(500, DAMAGE_TYPE_REAL, nullptr, 1100);
  victim.reduceHpLimit(200);
  EXPECT_EQ(victim.health.limit(), 1100);
  victim.addHpWithLimitBreak(-5000, DAMAGE_TYPE_REAL);
  victim.reduceHpLimit(200);
  EXPECT_EQ(victim.health.hp(), 1);
  EXPECT_EQ(victim.health.limit(), 900);
}

}  // namespace
}  // namespace tarvo::test
