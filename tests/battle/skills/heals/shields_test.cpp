/*
 * Drives skill classes that shield, soften or pass on damage, and checks the outcome in exact
 * numbers. The cases build a skill with `give`, cast it or strike a unit directly through `hit`,
 * and read the remaining shield of one damage type with `pool`. The sums rest on units with 1000
 * health and an attack of 100. Steps within a case share one battle, so shields, health and
 * elapsed time carry over.
 */
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

class Shields : public StrikeFixture {
 protected:
  void hit(BattleUnit& unit, double value, DamageType type, BattleUnit* attacker, SkillSlot* skill = nullptr) {
    unit.takeDamage({.value = value, .type = type, .attacker = attacker, .skill = skill});
  }
  double pool(const BattleUnit& unit, DamageType type) const { return unit.shield.amount(type); }
};

TEST_F(Shields, EachClassFillsItsOwnPool) {
  BattleUnit& friendly = ally({-60, 0});
  ASSERT_TRUE(start(give("GiveShieldToFriend", onCaster({.damage_type = DAMAGE_TYPE_HEAL, .treat_value = {1, 2}}))));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_AD), 200);

  Skill& life = give("LifeShieldSkill", onCaster({.damage_type = DAMAGE_TYPE_HEAL, .treat_value = {1, 1}}));
  // The row alone is worth 100, as {1, 2} gave 200 above; the ratio makes it 100 * (1 + 0.5) =
  // 150.
  life.editModifiers().shield_strengthed_ratio = 0.5;
  ASSERT_TRUE(start(life));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 150);

  ASSERT_TRUE(start(give("LifeShieldAttach", onCaster({.arg2 = 30}))));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 180);

  // Both foes must stand before the cast that counts them. Three tenths of 1000 health then add
  // 300 to the 180 already in the pool.
  foe();
  foe({100, 60});
  ASSERT_TRUE(start(give("LifeShieldEnhancedByEnemyNumber", onCaster({.arg2 = 10, .arg3 = 2000}))));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 480);  // a tenth for each of two enemy heroes, and one more
  battle.run(2.5);
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 0);
  EXPECT_EQ(pool(friendly, DAMAGE_TYPE_REAL), 0);
}

TEST_F(Shields, ThePhysicalShieldIsTheBareFormulaStrengthenedByItsPassive) {
  Skill& skill = give("PhysShieldSkill", onCaster({.damage_type = DAMAGE_TYPE_AD, .damage_value = {2, 3, 30}}));
  // Strengthening for another unit must not count: had the skill taken this 1.0, the shield would
  // be 600 instead of 300.
  engine().events().fireEvent(EVENT_SKILL_STRENGTHEN, ally({-60, 0}), 1.0);
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_AD), 300);
  // The next cast is worth 300 * 1.5 = 450 and is added to the 300 still standing.
  engine().events().fireEvent(EVENT_SKILL_STRENGTHEN, hero, 0.5);
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_AD), 750);
}

TEST_F(Shields, ABrokenShieldStrikesBackBeforeTheRestOfTheHitLands) {
  BattleUnit& enemy = foe();
  Skill& skill = give("LifeShieldBreak", onCaster({.damage_value = {1, 1}, .arg2 = 10, .arg3 = DAMAGE_TYPE_AD}),
                      circle("self", 200));
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_AD), 100);
  EXPECT_EQ(refusal(skill), "CAST_NO_REQUIRE");
  // Starts at 0 so that the check for 900 fails if the hero's hurt event does not arrive.
  double enemy_hp_when_hero_hurt = 0;
  engine().events().registerEvent(EVENT_UNIT_HURT, listener, [&](const HurtEvent& hurt) {
    if (&hurt.victim == &hero) enemy_hp_when_hero_hurt = enemy.health.hp();
  });
  // The shield takes 100 of the 150 and breaks, the strike back costs the enemy 100, and then the
  // last 50 reach the hero's health.
  hit(hero, 150, DAMAGE_TYPE_AD, &enemy, hero.basic_skill);
  EXPECT_EQ(hero.health.hp(), 950);
  EXPECT_EQ(enemy_hp_when_hero_hurt, 900);
  EXPECT_TRUE(static_cast<bool>(skill.canCastWithTarget()));
}

TEST_F(Shields, TheGamesAegisIsAMagicShieldThatStrikesWhenItBreaks) {
  constexpr int AEGIS = 100131;
  BattleUnit& enemy = foe();
  strikeAt({0.5});
  Skill* aegis = skillOf(hero.addSkill(AEGIS, 1, true));
  ASSERT_NE(aegis, nullptr);
  play(*aegis, 1.5);
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_AP), 250);
  hit(hero, 300, DAMAGE_TYPE_AP, &enemy, enemy.basic_skill);
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_AP), 0);
  EXPECT_GT(lost(enemy), 0);
}

TEST_F(Shields, ShareOfSkillDamageBecomesALifeShieldOnceInAWhile) {
  Skill& skill = give("SkillDamageTurnToLifeShield",
                      {.trigger_type = SKL_TRIGGER_PASSVIE, .arg2 = 50, .arg3 = 5000, .arg4 = 2000});
  BattleUnit& enemy = foe();
  Skill& strike = give("", {.damage_value = FULL_ATTACK});
  ASSERT_TRUE(start(strike));
  EXPECT_EQ(enemy.health.hp(), 900);
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 50);
  ASSERT_TRUE(start(strike));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 50);
  // 2.2 s is past the 2000 ms in which a further strike adds nothing, yet short of 5000 ms, so the
  // first 50 still stands when the next 50 joins it.
  battle.run(2.2);
  ASSERT_TRUE(start(strike));
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 100);
  (void)skill;
}

TEST_F(Shields, TheFirstFrameAttacksAndALaterOneShields) {
  BattleUnit& enemy = foe();
  strikeAt({0.2, 0.6});
  play(give("TwoBallsOrMagicShield", {.damage_value = FULL_ATTACK}, acted()), 1.5);
  EXPECT_EQ(enemy.health.hp(), 900);
  EXPECT_EQ(pool(hero, DAMAGE_TYPE_REAL), 100);
}

TEST_F(Shields, DoubleLifeRaisesHealthAndLimitButNeverAWall) {
  BattleUnit& friendly = ally({-60, 0});
  friendly.health.set(500);
  SkillDataRow row = onCaster({.arg2 = 20});
  // Replaces the CASTER choice that onCaster made; with 500 health the friend is weaker than the
  // untouched hero.
  row.target_strategy = WEAKEST_SEL;
  ASSERT_TRUE(start(give("DoubleLife", row)));
  EXPECT_EQ(friendly.health.hp(), 600);
  EXPECT_EQ(friendly.health.limit(), 1200);
  EXPECT_EQ(friendly.health.originLimit(), 1000);
}

TEST_F(Shields, NormalAttacksAreShruggedOffAndOtherHitsSoftened) {
  BattleUnit& enemy = foe();
  play(give("NormalAttackImmune", onCaster({.arg2 = 100})), 0);
  hit(hero, 100, DAMAGE_TYPE_AD, &enemy, enemy.basic_skill);
  EXPECT_EQ(hero.health.hp(), 1000);
  play(give("ReduceDamage", onCaster({.arg2 = -30})), 0);
  // No skill is passed, so this is not a normal attack and the immunity does not swallow it: 100
  // less 30 percent costs 70. The healing that follows arrives in full.
  hit(hero, 100, DAMAGE_TYPE_REAL, &enemy);
  EXPECT_EQ(hero.health.hp(), 930);
  hero.takeDamage({.value = 50, .type = DAMAGE_TYPE_HEAL, .attacker = &enemy});
  EXPECT_EQ(hero.health.hp(), 980);
}

TEST_F(Shields, HurtSharedAmongTargetsOnTopOfTheHitOnceASecond) {
  const UnitList near{&foe(), &foe({100, 60}), &foe({60, -60})};
  BattleUnit& attacker = foe({400, 0});
  give("ShareDamage", {.trigger_type = SKL_TRIGGER_HURT, .target_number = 3});
  hit(hero, 400, DAMAGE_TYPE_REAL, &attacker, attacker.basic_skill);
  EXPECT_EQ(hero.health.hp(), 600);
  for (const BattleUnit* unit : near) EXPECT_EQ(unit->health.hp(), 900);
  // No time passes between the two hits, so the second falls inside the one-second interval and is
  // not shared.
  hit(hero, 400, DAMAGE_TYPE_REAL, &attacker, attacker.basic_skill);
  for (const BattleUnit* unit : near) EXPECT_EQ(unit->health.hp(), 900);
}

TEST_F(Shields, TheBaseTakesTheSameHitAgain) {
  BattleUnit& attacker = foe();
  give("PassDamageToBase", onCaster({.trigger_type = SKL_TRIGGER_HURT}));
  BattleUnit& base = *engine().units().aliveBaseUnits(CAMP_PLAYER).front();
  // The base's loss is measured, not assumed: a direct hit of the same 100 must cost it exactly as
  // much again.
  const double base_hp = base.health.hp();
  hit(hero, 100, DAMAGE_TYPE_REAL, &attacker, attacker.basic_skill);
  EXPECT_EQ(hero.health.hp(), 900);
  const double passed = base_hp - base.health.hp();
  EXPECT_GT(passed, 0);
  hit(base, 100, DAMAGE_TYPE_REAL, &attacker);  // the base's own defence applies to both
  EXPECT_EQ(base_hp - base.health.hp(), 2 * passed);
}

TEST_F(Shields, AStrippingUltimateAnywhereSetsOffTheCastersOwnRow) {
  const int armour = defineBuff({}, {{PROP_ARM, {1, 10}}});
  give("MakeAPhysShieldBaseonAd", giving(armour, 3000, onCaster()));
  EXPECT_FALSE(hero.hasBuff(armour));
  // The ultimate belongs to a foe and still starts the hero's row, while giving the skill alone
  // added no buff. The check at 1.5 s falls within the buff's 3000 ms.
  engine().events().fireEvent(EVENT_SPECIEL_UTL_TRIGGERED, foe());
  battle.run(1.5);
  EXPECT_TRUE(hero.hasBuff(armour));
}

}  // namespace
}  // namespace tarvo::test
