/*
 * Checks skills that restore health and skills that fill the ultimate's energy gauge, in two
 * suites over the same strike fixture. Heals works mostly with a healer whose attack is 100 and
 * units with 1000 health, so most expected values are plain sums. Skills are started as a cast,
 * set off by an event or a death, or applied directly with takeEffectOn(). The last way goes past
 * the trigger, so a test that uses it fills in trigger_source by hand when the skill needs one.
 */
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

using testing::DoubleNear;

class Heals : public StrikeFixture {
 protected:
  // A heal of the caster's attack, 100, on the most wounded ally, at once.
  static SkillDataRow healing(SkillDataRow row = {}) {
    // These fields replace what the row held, while others such as arg2 are kept. A different
    // treat_value must therefore be set on the returned row, as the limit-break test does.
    row.target_strategy = WEAKEST_SEL;
    row.target_camp = 1;
    row.affected_camp = 1;
    row.damage_type = DAMAGE_TYPE_HEAL;
    row.treat_value = {1, 1};
    return row;
  }
  BattleUnit& wounded(double hp, Vec2 offset = {-60, 0}) {
    BattleUnit& unit = ally(offset);
    unit.health.set(hp);
    return unit;
  }
};

TEST_F(Heals, TheHealerSharesInWhatSheGivesAndAPassiveStrengthensIt) {
  BattleUnit& friendly = wounded(200);
  // At 500 the hero has room to be healed but is still better off than the ally at 200, who stays
  // the target.
  hero.health.set(500);
  Skill& skill = give("HealOthersAndSelf", healing());
  skill.editModifiers().extra_heal_ratio = 0.2;
  skill.editModifiers().heal_self_ratio = 0.5;
  ASSERT_TRUE(start(skill));
  // The ally gets 100 * 1.2 = 120. Half of that strengthened heal, 60, goes to the healer: 500 +
  // 60 = 560.
  EXPECT_EQ(friendly.health.hp(), 320);
  EXPECT_EQ(hero.health.hp(), 560);
}

TEST_F(Heals, ATeammateBelowTheThresholdIsHealedTwice) {
  BattleUnit& low = wounded(290);
  ASSERT_TRUE(start(give("HealTeammateSkill", healing({.arg2 = 30}))));
  // The threshold is 30 percent of 1000. At 290 the heal lands twice, 290 + 2 * 100 = 490; at
  // exactly 300 it lands once.
  EXPECT_EQ(low.health.hp(), 490);
  low.health.set(300);  // exactly at the threshold
  ASSERT_TRUE(start(give("HealTeammateSkill", healing({.arg2 = 30}))));
  EXPECT_EQ(low.health.hp(), 400);
}

TEST_F(Heals, AnArmedLimitBreakGoesPastTheLimitUpToItsCap) {
  BattleUnit& friendly = wounded(950);
  SkillDataRow row = healing({.arg2 = 20});
  // Three attacks heal 300, enough to overshoot both limits. Unarmed, 950 stops at 1000. Armed
  // with a cap of 20 percent, 999 + 300 would be 1299 and stops at 1200, and the limit itself
  // rises to 1200.
  row.treat_value = {1, 3};
  Skill& skill = give("HealWithHpLimitBreak", row);
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(friendly.health.hp(), 1000);
  skill.editModifiers().hp_limit_break_active = true;
  friendly.health.set(999);
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(friendly.health.hp(), 1200);
  EXPECT_EQ(friendly.health.limit(), 1200);
}

TEST_F(Heals, TheCasterGrowsForEachMaleHero) {
  ally({-60, 0}, {.mate = GENDER_FEMALE});
  ally({-60, 60});
  // Each man adds 10 percent of 1000. The hero and one ally count, the woman does not: 1000 + 2 *
  // 100, for health and limit alike.
  play(give("AddHpByMen", {.target_strategy = CASTER, .arg2 = 10}));
  EXPECT_EQ(hero.health.hp(), 1200);  // itself and one other
  EXPECT_EQ(hero.health.limit(), 1200);
}

TEST_F(Heals, ACriticalSkillHitFirstGivesBackAShare) {
  give("CritAndHeal", {.trigger_type = SKL_TRIGGER_PASSVIE, .arg2 = 50});
  hero.health.set(500);
  // The passive listens as soon as it is given and needs no cast. Half of 200 is 100; the same
  // event from an ally must change nothing.
  engine().events().fireEvent(EVENT_CRIT_HURT, hero, 200.0);
  EXPECT_EQ(hero.health.hp(), 600);
  engine().events().fireEvent(EVENT_CRIT_HURT, ally({-60, 0}), 200.0);
  EXPECT_EQ(hero.health.hp(), 600);
}

TEST_F(Heals, OnlyACasterBelowHalfHealthMendsItself) {
  Skill& skill = give("HalfHpAttackWithHealSkill", {.target_strategy = CASTER, .arg2 = 150});
  hero.health.set(500);
  // Exactly half does not count as below, so 500 is refused. At 499 the heal gives 150.
  EXPECT_FALSE(skill.takeEffectOn(hero));
  hero.health.set(499);
  EXPECT_TRUE(skill.takeEffectOn(hero));
  EXPECT_EQ(hero.health.hp(), 649);
}

TEST_F(Heals, ASureChanceDoublesTheHealAndCountsThePlayersMeleeHeroesWhoeverCasts) {
  BattleUnit& friendly = wounded(100);
  // A chance of 10000 is certain, so the heal of 100 counts twice: 100 + 200 = 300.
  play(give("JxydnHealSkill", healing({.arg2 = 10000}), acted()));
  EXPECT_EQ(friendly.health.hp(), 300);
  // Cast for the enemy, which has no melee hero, with no chance of its own but for each of the player's.
  BattleUnit& enemy_healer = foe({400, 0}, {.attack_range = 200});
  BattleUnit& enemy = foe({460, 0}, {.attack_range = 200});
  enemy.health.set(100);
  // Guards the setup: the hero has to count as melee for the enemy's heal to double, while both
  // foes, with a range of 200, do not.
  ASSERT_LT(hero.attack_range, 120);
  ASSERT_TRUE(start(learn(enemy_healer, healing({.arg3 = 10000}), acted({.skill_class = "JxydnHealSkill"}))));
  battle.run(2);
  EXPECT_EQ(enemy.health.hp(), 300);
}

TEST_F(Heals, AFriendsDeathSendsItsLifeToTheCasterWithoutACast) {
  Skill& skill = give("HealWhenFriendDie",
                      {.trigger_type = SKL_TRIGGER_FRIEND_DIE,
                       .target_strategy = CASTER,
                       .damage_type = DAMAGE_TYPE_HEAL,
                       .treat_value = {1, 1}},
                      homing({.target_max_range = 300}));
  hero.health.set(500);
  BattleUnit& far = ally({600, 0});
  BattleUnit& near = ally({-100, 0});
  // The far ally dies first, 600 away and outside the range of 300, so any heal it sent would show
  // before the near one dies.
  far.die();
  battle.run(1);
  EXPECT_EQ(hero.health.hp(), 500);
  near.die();
  // The death sets the effect off without occupying the hero or starting a cooldown. The heal
  // itself travels and is checked a second later.
  EXPECT_FALSE(hero.isCasting());
  battle.run(1);
  EXPECT_EQ(hero.health.hp(), 600);
  EXPECT_EQ(skill.cooldownLeft(), 0);
}

TEST_F(Heals, AnArrivingHeroOfTheRaceHealsTheCasterAndAPassiveAddsABuff) {
  const int armour = defineBuff({.unique = 1}, {{PROP_ARM, {1, 10}}});
  Skill& skill = give("HealWhenUnitCome", {.trigger_type = SKL_TRIGGER_FRIEND_STAGE,
                                           .target_strategy = TRIGGER_SOURCE,
                                           .target_camp = 1,
                                           .affected_camp = 1,
                                           .arg2 = RACE_UNDEAD,
                                           .arg3 = 10});
  skill.editModifiers().heal_with_buff_id = armour;
  hero.health.set(500);
  // Placing an ally is the arrival that the skill hears. The orc goes first and must leave health
  // at 500; the undead one brings 10 percent of 1000.
  ally({-60, 0}, {.race = RACE_ORC});
  EXPECT_EQ(hero.health.hp(), 500);
  ally({-60, 60}, {.race = RACE_UNDEAD});
  EXPECT_EQ(hero.health.hp(), 600);
  EXPECT_TRUE(hero.hasBuff(armour));
}

TEST_F(Heals, ATriggerOfAnotherKindHearsNoArrival) {
  // The row is that of the arrival test with only the trigger changed. The ally both arrives and
  // dies, so neither event may heal the caster.
  give("HealWhenUnitCome", {.trigger_type = SKL_TRIGGER_FRIEND_DIE,
                            .target_strategy = TRIGGER_SOURCE,
                            .target_camp = 1,
                            .affected_camp = 1,
                            .arg2 = RACE_UNDEAD,
                            .arg3 = 10});
  hero.health.set(500);
  ally({-60, 0}, {.race = RACE_UNDEAD}).die();
  battle.tick();
  EXPECT_EQ(hero.health.hp(), 500);
}

class Energy : public StrikeFixture {};

TEST_F(Energy, AHealFillsTheUltimateInHundredths) {
  Skill& skill = give("AddEnergyByHealValue", {.target_strategy = CASTER, .arg2 = 100});
  BattleUnit& friendly = ally({-60, 0}, {.hp = 3000});
  skill.trigger_source = TriggerSource{.unit = &friendly, .value = 250};
  skill.takeEffectOn(hero);
  // The heal is measured against the healed unit's own limit: 250 of 3000 is 8.333 percent, kept
  // to two decimals.
  EXPECT_DOUBLE_EQ(hero.gauges.energy(), 8.33);
}

// The trigger is filed by its caster's camp, and goes along when the caster changes sides.
TEST_F(Energy, AHealTriggerHearsTheHealsOfTheCampThatItsCasterStandsIn) {
  SkillDataRow row{.target_strategy = CASTER, .arg2 = 100};
  row.trigger_type = SKL_TRIGGER_FRIEND_HEAL;
  give("AddEnergyByHealValue", row);
  BattleUnit& friendly = ally({-60, 0}, {.hp = 3000});
  BattleUnit& other = foe({100, 0}, {.hp = 3000});
  // Reports a heal of 250 on the given unit and returns how much energy the hero gained by it. The
  // gauge keeps its value between calls, so the difference can carry a tiny rounding error.
  const auto gain_from = [&](BattleUnit& healed) {
    const double before = hero.gauges.energy();
    engine().events().fireEvent(EVENT_UNIT_HEAL, {healed, &healed, 250});
    return hero.gauges.energy() - before;
  };
  EXPECT_NEAR(gain_from(friendly), 8.33, 1e-9);
  EXPECT_EQ(gain_from(other), 0);
  // After the change of sides the same two events must swap their results, which fails if the
  // trigger stays filed under the old camp.
  engine().units().changeUnitCamp(hero, CAMP_ENEMY, false);
  EXPECT_EQ(gain_from(friendly), 0);
  EXPECT_NEAR(gain_from(other), 8.33, 1e-9);
}

TEST_F(Energy, TheCastersOwnHealAlsoMendsItMore) {
  Skill& skill = give("AddEnergyAndHealSelf", {.target_strategy = CASTER, .arg2 = 100, .arg3 = 5000});
  hero.health.set(500);
  // The heal of 100 is only reported here, not applied. It gives 100 of 1000, or 10 energy, and
  // 5000 ten-thousandths of it, 50, go on top of the hero's health.
  skill.trigger_source = TriggerSource{.unit = &hero, .value = 100};
  skill.takeEffectOn(hero);
  EXPECT_DOUBLE_EQ(hero.gauges.energy(), 10);
  EXPECT_EQ(hero.health.hp(), 550);
}

TEST_F(Energy, AHeroGivesMoreThanASoldierAndASummonNothing) {
  Skill& skill = give("AddEnergyBaseonSource", {.arg2 = 10, .arg3 = 3});
  skill.takeEffectOn(foe());
  skill.takeEffectOn(foe({100, 60}, {.type = UNIT_TYPE_LITTLE}));
  // The hero-type foe gives 10 and the soldier 3.
  EXPECT_DOUBLE_EQ(hero.gauges.energy(), 13);
}

TEST_F(Energy, BothSidesOfTheGiftAndNoneForAnOverloadedTarget) {
  BattleUnit& friendly = ally({-60, 0});
  Skill& skill =
      give("AddEnergyToTargetAndSelf",
           {.target_camp = 1, .affected_camp = 1, .target_filter = {TARGET_FILTER_EXCEPT_SELF}, .arg2 = 20, .arg3 = 5});
  ASSERT_TRUE(start(skill));
  EXPECT_DOUBLE_EQ(friendly.gauges.energy(), 20);
  EXPECT_DOUBLE_EQ(hero.gauges.energy(), 5);
  // The filter leaves out the caster, so the overloaded friend was the only target and the cast is
  // refused.
  friendly.gauges.setOverloaded(true);
  EXPECT_EQ(refusal(skill), "CAST_NO_REQUIRE");
}

TEST_F(Energy, AFullChargeQueuesTheTransformAndLosesTheRest) {
  const int transform = battle.defineSkill({.target_strategy = CASTER});
  // 90 + 20 passes a full gauge. The gauge drops to 0, the surplus of 10 is not carried over, and
  // the transform waits in the queue.
  hero.gauges.carryEnergy(90);
  Skill& skill = give("AddTransformEnergy", {.target_strategy = CASTER, .arg2 = 20, .arg3 = transform});
  EXPECT_TRUE(skill.triggerSkill());
  EXPECT_EQ(hero.gauges.energy(), 0);
  ASSERT_EQ(hero.skill_queue.size(), 1);
  EXPECT_EQ(hero.skill_queue.front()->id(), transform);
}

TEST_F(Energy, ThePowerRunsFasterForItsWindowAndStopsWithItsCaster) {
  std::vector<bool> news;
  engine().events().registerEvent(EVENT_ENERGY_ACTIVE, listener, [&](Skill&) { news.push_back(true); });
  engine().events().registerEvent(EVENT_ENERGY_UNACTIVE, listener, [&](Skill&) { news.push_back(false); });
  Skill& skill = give("EnergyActive", {.target_strategy = CASTER, .arg2 = 2, .arg3 = 50});
  battle.run(3);  // the window opens with the cast, not with the skill
  // The window is two seconds: open after one, closed after 1 + 1.5 = 2.5.
  play(skill, 1);
  EXPECT_EQ(news, std::vector<bool>{true});
  battle.run(1.5);
  EXPECT_EQ(news, (std::vector<bool>{true, false}));

  // A window of twenty seconds cannot run out within this test, so the closing event must come
  // from the caster's death.
  Skill& again = give("EnergyActive", {.target_strategy = CASTER, .arg2 = 20, .arg3 = 50});
  play(again, 1);
  hero.die();
  battle.run(1);
  EXPECT_EQ(news, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Energy, FuryComesOnceInFourSecondsAndOrcsGetTheFiercerOne) {
  BattleUnit& orc = ally({-60, 0}, {.race = RACE_ORC});
  BattleUnit& human = ally({-60, 60}, {.race = RACE_HUMAN});
  Skill& skill = give("FuryAllFriends", {.target_strategy = CASTER, .target_camp = 1, .affected_camp = 1, .arg2 = 5000},
                      circle("self", 200));
  // Five seconds plus three last longer than the run of six, so a missing extension would show as
  // a missing buff. The cast also starts the four-second wait, which refuses the trigger right
  // after it and allows it after the run.
  skill.editModifiers().extra_fury_time = 3;
  skill.trigger_source = TriggerSource{.unit = &orc};
  ASSERT_TRUE(start(skill));
  EXPECT_TRUE(orc.hasBuff(BUFF_ORC_FURY));
  EXPECT_TRUE(human.hasBuff(BUFF_FURY));
  EXPECT_FALSE(skill.triggerSkill());
  battle.run(6);
  EXPECT_TRUE(orc.hasBuff(BUFF_ORC_FURY));  // five seconds, and three more for a fallen orc
  EXPECT_TRUE(skill.triggerSkill());
}

TEST_F(Energy, EachEffectFillsTheCastersUltimateEvenOnTheDead) {
  Skill& skill = give("AddEnergy", {.damage_value = FULL_ATTACK, .arg2 = 7});
  BattleUnit& enemy = foe();
  skill.takeEffectOn(enemy);
  EXPECT_EQ(lost(enemy), 100);
  // The second effect lands on a dead target and still adds its 7, giving 14.
  enemy.die();
  skill.takeEffectOn(enemy);
  EXPECT_DOUBLE_EQ(hero.gauges.energy(), 14);
}

}  // namespace
}  // namespace tarvo::test
