/*
 * Checks skills that move, freeze, charm, kill or weaken units. A table of line-up cases compares
 * what one cast costs each of three foes, while the ControlSkills tests place units by hand and
 * look at position, target, camp, buffs and pushes. Timing matters throughout: some effects are
 * read right after the cast, others only after a tick or at the landing. Death skills are set off
 * by calling die() with the killer, so they must be learnt before that call.
 */
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

using testing::Contains;
using testing::DoubleNear;

using ControlLineUp = LineUpFixture;
TEST_P(ControlLineUp, CostsEachFoeItsShare) { EXPECT_EQ(lossesFromOneCast(), GetParam().losses); }

// A fixed id, not one made by defineBuff. The test of the frozen killer relies on this buff
// setting ControlEffect::FROZEN.
constexpr int FROZEN_BUFF = 5002;

// Each case holds the skill class, its row, its cast settings and the expected losses in the order
// of the foes. A loss of 1000 is a unit's whole health and 100 is one full attack. The two
// FrozenOrHighDamage cases share a row and differ only in the last list, which turns no damage
// into 200 on the first foe.
INSTANTIATE_TEST_SUITE_P(
    Classes, ControlLineUp,
    testing::ValuesIn(std::vector<LineUpCase>{
        {"DrawEnemy", {}, acted(), {0, 100, 0}},  // the first is too close
        {"FrozenOrHighDamage", inflicting(FROZEN_BUFF, 2000), acted(), {0, 0, 0}},
        {"FrozenOrHighDamage", inflicting(FROZEN_BUFF, 2000), acted(), {200, 0, 0}, {0.1, 0.4, 0.7}},
        {"KillARandomEnemy", {.target_number = 2}, acted(), {1000, 1000, 0}},
        {"SuicideBomb", {}, acted(circle("self", 200)), {100, 100, 0}},
        {"SuckArmSkill", {.arg2 = 1}, acted(), {0, 0, 0}},
    }));

class ControlSkills : public StrikeFixture {
 protected:
  // Sets trigger and target over whatever the row held and keeps the rest, so the skill answers
  // its owner's death and aims at the unit passed to die().
  static SkillDataRow atKiller(SkillDataRow row = {}) {
    row.trigger_type = SKL_TRIGGER_SELF_DIE;
    row.target_strategy = KILLER;
    return row;
  }
  double distanceFrom(Vec2 offset, const BattleUnit& unit) const { return distance(battle.at(offset), unit.position); }
};

TEST_F(ControlSkills, APullStartsADuel) {
  BattleUnit& enemy = foe({400, 0});
  BattleUnit& helper = ally({-100, 0});
  helper.target = &enemy;
  ASSERT_TRUE(start(give("DrawEnemy", {})));
  EXPECT_EQ(helper.target, nullptr);
  EXPECT_TRUE(hero.target == &enemy && hero.target_locked && enemy.target == &hero && enemy.target_locked);
  // Targets and locks change with the cast itself, but the new position shows only after a tick.
  battle.tick();
  EXPECT_LT(distanceFrom({82, 0}, enemy), 2);
}

TEST_F(ControlSkills, AWhirlpoolDrawsOthersToItsTargetAndLeavesThatAlone) {
  BattleUnit& centre = foe();
  BattleUnit& other = foe({350, 0});
  ASSERT_TRUE(start(give("AttractEnemy", {}, circle("targetAOE", 300))));
  EXPECT_EQ(centre.motion.push(), Vec2{});
  // The push is read before any tick runs. One second later the unit must have come more than 20
  // closer, from 350 to below 330.
  EXPECT_THAT(other.motion.push().length(), DoubleNear(200, 2));
  battle.run(1);
  EXPECT_LT(other.position.x, battle.at({330, 0}).x);
}

TEST_F(ControlSkills, ABanishedUnitReappearsTowardsItsBase) {
  BattleUnit& enemy = foe();
  // After 0.625 seconds, five ticks, the unit still stands where it was placed. The sixth tick
  // moves it.
  play(give("PlaceTargetFarAway", {}), 0.625);
  EXPECT_LT(distanceFrom({100, 0}, enemy), 2);
  battle.tick();
  EXPECT_LT(distanceFrom({268, 134}, enemy), 8);
  EXPECT_EQ(std::ranges::count(scene.cues, FigureCue::SHOW), 1);
}

// Unlike a thrown one, a banished unit stays where it is, unseen, and goes on with what it was doing.
TEST_F(ControlSkills, ABanishedUnitGoesOnCasting) {
  BattleUnit& enemy = foe();
  Skill& own = learn(enemy, {.target_strategy = CASTER}, acted());
  ASSERT_TRUE(start(own));
  ASSERT_TRUE(start(give("PlaceTargetFarAway", {})));
  battle.tick();
  EXPECT_EQ(enemy.current_skill, &own);
  EXPECT_TRUE(own.casting());
  EXPECT_EQ(enemy.motion.parkings(), 0);
}

TEST_F(ControlSkills, EveryThrownUnitLandsEvenIfTheThrowerDies) {
  const UnitList thrown{&foe({-100, 0}), &foe({-60, -40})};
  teleport(hero, battle.at({200, 100}));
  Skill& skill = give("ThrowEnemyAway", {.target_number = 2});
  play(skill, 0.5);
  // The last-breath buff stays on the thrower while its victims are in the air and goes on the
  // tick that sets them down.
  EXPECT_TRUE(hero.hasBuff(BUFF_LAST_BREATH));
  battle.tick();
  EXPECT_FALSE(hero.hasBuff(BUFF_LAST_BREATH));
  for (const BattleUnit* unit : thrown) EXPECT_LT(distanceFrom({-335, -172}, *unit), 40);

  play(skill, 0.25);
  // The thrower dies in mid-throw, and a late effect then reaches a unit already picked up. Both
  // units must land all the same, within a slightly wider tolerance.
  hero.die();
  skill.takeEffectOn(*thrown[0]);  // as a shot that was still on its way would
  battle.tick(2);
  for (const BattleUnit* unit : thrown) EXPECT_LT(distanceFrom({-335, -172}, *unit), 60);
}

// In the air a unit stands on the parking spot, where a cast of its own would strike or set its summons down.
TEST_F(ControlSkills, AThrownUnitDropsItsCastAndCastsNothingUntilItLands) {
  BattleUnit& enemy = foe({-100, 0});
  Skill& own = learn(enemy, {.target_strategy = CASTER}, acted());
  ASSERT_TRUE(start(own));
  ASSERT_EQ(enemy.current_skill, &own);
  teleport(hero, battle.at({200, 100}));
  play(give("ThrowEnemyAway", {}), 0.5);
  EXPECT_EQ(enemy.current_skill, nullptr);
  // A unit in the air is refused with the same code as one that is busy casting.
  EXPECT_EQ(refusal(own), "CAST_IN_ATTACK");
  battle.tick();
  EXPECT_EQ(enemy.motion.parkings(), 0);
  EXPECT_EQ(enemy.current_skill, &own);  // and casts again once down
}

TEST_F(ControlSkills, SilenceAndStealthGrowWithTheCastersLevel) {
  BattleUnit& veteran = ally({-100, 0}, {.level = 11});
  BattleUnit& enemy = foe();
  for (const auto& [skill_class, buff_id] :
       {std::pair{"SilenceInRange", BUFF_SILENCE}, {"StealthInRange", BUFF_STEALTH}}) {
    ASSERT_TRUE(start(learn(veteran, {.arg2 = 2000, .arg3 = 125}, {.skill_class = skill_class})));
    ASSERT_TRUE(enemy.hasBuff(buff_id));
    // Level 11 is ten levels above the first: 2000 + 10 * 125 = 3250 milliseconds. No tick has run
    // since the cast, so the time left is exact.
    EXPECT_EQ(enemy.getBuffById(buff_id)->timeLeft(), 3.25);
  }
}

TEST_F(ControlSkills, ATauntTurnsOnlyThoseWhoAreFree) {
  BattleUnit& decoy = ally({-100, 0});
  BattleUnit& idle = foe();
  BattleUnit& busy = foe({200, 0});
  // Both foes start on the decoy, so a changed target can only come from the taunt. Each cast
  // shows two popups in all, though one foe ignores it.
  idle.target = busy.target = &decoy;
  busy.setState(STATE_ATTACK);
  ASSERT_TRUE(start(give("TauntEnemyArround", {}, circle("self", 300))));
  EXPECT_EQ(idle.target, &hero);
  EXPECT_EQ(busy.target, &decoy);
  EXPECT_EQ(scene.popups.size(), 2u);
}

TEST_F(ControlSkills, AKillerIsWonOverOnlyByAnArmedCaster) {
  // Unarmed, the skill strikes for 100 and converts nobody. Armed, it converts a normal killer
  // without hurting it, and a boss is neither converted nor hurt.
  for (const auto& [armed, type, converted, loss] : {std::tuple{false, UNIT_TYPE_NORMAL, false, 100},
                                                     {true, UNIT_TYPE_NORMAL, true, 0},
                                                     {true, UNIT_TYPE_BOSS, false, 0}}) {
    BattleUnit& siren = ally({-100, 0}, {.level = 13});  // twelve levels ahead make the chance certain
    BattleUnit& killer = foe({200, 0}, {.type = type});
    learn(siren, atKiller({.damage_value = FULL_ATTACK}), {.skill_class = "ControlTheKiller"});
    siren.offence.enchant_active = armed;
    siren.die(&killer);
    EXPECT_EQ(killer.camp == CAMP_PLAYER, converted);
    EXPECT_EQ(lost(killer), loss);
  }
}

TEST_F(ControlSkills, ASongCharmsMenForAWhile) {
  BattleUnit& man = foe();
  BattleUnit& woman = foe({200, 0}, {.mate = GENDER_FEMALE});
  // Two targets are allowed and two foes stand there, so the woman is left out for her gender and
  // not by the count. The charm lasts 2000 milliseconds: it holds after one second and is over
  // after three.
  play(give("ControlAMenProbably", {.target_number = 2, .arg2 = 100, .arg3 = 2000}), 1);
  EXPECT_EQ(man.camp, CAMP_PLAYER);
  EXPECT_EQ(woman.camp, CAMP_ENEMY);
  battle.run(2);
  EXPECT_EQ(man.camp, CAMP_ENEMY);
}

TEST_F(ControlSkills, AKillerIsFrozenAndThrownBackUnhurt) {
  BattleUnit& killer = foe();
  // The row carries a full attack, yet the killer must lose nothing.
  give("FreezeKiller", atKiller(inflicting(FROZEN_BUFF, 2000, {.damage_value = FULL_ATTACK})), {.knock_back = 100});
  hero.die(&killer);
  EXPECT_TRUE(killer.has(ControlEffect::FROZEN));
  EXPECT_NE(killer.motion.push(), Vec2{});
  EXPECT_EQ(lost(killer), 0);
}

TEST_F(ControlSkills, AnExecutionIsSilentAndSparesBosses) {
  BattleUnit& victim = foe();
  BattleUnit& boss = foe({200, 0}, {.type = UNIT_TYPE_BOSS});
  // The victim would strike back at a killer, so an unhurt hero shows that the execution names
  // none.
  learn(victim, atKiller({.damage_value = FULL_ATTACK}));
  play(give("KillARandomEnemy", {.target_number = 2}));
  EXPECT_FALSE(victim.isAlive());
  EXPECT_EQ(lost(hero) + lost(boss), 0);
  EXPECT_THAT(scene.popups, Contains("immune"));
}

TEST_F(ControlSkills, ABomberDiesOnce) {
  foe();
  foe({150, 0});
  int deaths = 0;
  // The listener counts every unit's death. The blast costs each foe only 100 of 1000, so the one
  // death is the bomber's.
  engine().events().registerEvent(EVENT_UNIT_DEAD, listener, [&](BattleUnit&) { ++deaths; });
  play(give("SuicideBomb", {}, acted(circle("self", 200))));
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(deaths, 1);
}

// Their rows name no range: a killer is answered wherever it stands.
TEST_F(ControlSkills, TheGamesDeathSkillsReachAFarKiller) {
  constexpr int LAST_VERSE = 100532;
  constexpr int COLD_COMFORT = 100313;
  for (const int skill_id : {LAST_VERSE, COLD_COMFORT}) {
    BattleUnit& victim = ally({-100, 0});
    BattleUnit& killer = foe({500, 0}, {.attack_range = 600});
    ASSERT_NE(victim.addSkill(skill_id, 1, true), nullptr);
    victim.die(&killer);
    battle.run(1);
    EXPECT_TRUE(skill_id == LAST_VERSE ? lost(killer) > 0 : killer.has(ControlEffect::FROZEN)) << skill_id;
  }
}

TEST_F(ControlSkills, TheftsAreLimitedAndDoubledInStealth) {
  BattleUnit& enemy = foe();
  const int loss = defineBuff({}, {{PROP_AD, {1, -5}}});
  const int gain = defineBuff({}, {{PROP_AD, {1, 5}}});
  Skill& skill = give("StealPropertyFromTarget", {.arg2 = loss, .arg3 = gain, .arg4 = 2});
  skill.editModifiers().double_in_sneak = true;
  EXPECT_TRUE(skill.takeEffectOn(enemy));
  hero.createBuff(BUFF_STEALTH, FOREVER);
  // One theft in the open and two doubled ones in stealth make 1 + 2 + 2 = 5 steps of five points,
  // hence 125 and 75 from a base of 100. The next is refused, and rebirth does not reset the
  // count.
  for (const bool expected : {true, true, false}) EXPECT_EQ(skill.takeEffectOn(enemy), expected);
  EXPECT_EQ(hero.getBaseProperty().ad, 125);
  EXPECT_EQ(enemy.getBaseProperty().ad, 75);
  hero.die();
  engine().units().rebornUnit(hero);  // a new life, but the same battle
  EXPECT_FALSE(skill.takeEffectOn(enemy));
}

TEST_F(ControlSkills, ArmourIsTakenUpToTheCap) {
  BattleUnit& enemy = foe();
  BattleUnit& tower = foe({200, 0}, {.type = UNIT_TYPE_BUILDING});
  Skill& skill = give("SuckArmSkill", {.arg2 = 0.025});
  EXPECT_FALSE(skill.takeEffectOn(tower));
  // The enemy loses exactly what the hero gains, so hits beyond the cap take nothing from either.
  for (int hit = 0; hit < 5; ++hit) skill.takeEffectOn(enemy);
  EXPECT_EQ(hero.extra_arm, 3);
  EXPECT_EQ(enemy.extra_arm, -3);
}

TEST_F(ControlSkills, TheNightmareGrowsFiveTimes) {
  const int extra = defineBuff({});
  Skill& skill = give("NightmareStronger", {});
  skill.editModifiers().extra_buff = {extra, 3};
  // The sixth growth is refused. Five growths play only four animations, and the bullet art also
  // ends at number 4.
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(skill.takeEffectOn(hero), level <= 5);
  EXPECT_EQ(std::ranges::count(hero.buff_list, BUFF_NIGHTMARE_GROWTH, &BuffEntry::id), 5);
  EXPECT_TRUE(hero.hasBuff(extra));
  EXPECT_THAT(scene.played, testing::ElementsAre("my_t1", "my_t2", "my_t3", "my_t4"));
  EXPECT_EQ(skillOf(hero.getSkillByIndex(1))->modifiers().specific_tile_resource, "my_attack_bullet4");
}

TEST_F(ControlSkills, OnlyMarkedEnemiesFeedTheSpiritFire) {
  const int mark = defineBuff({.mark = "spirit_fire"});
  give("SpiritFireMark", {});
  foe().die();
  // All three units are created before the first of them dies. The unmarked foe and the marked
  // ally feed nothing, which leaves two.
  for (BattleUnit* unit : {&ally({-100, 0}), &foe(), &foe({200, 0})}) {
    unit->createBuff(mark, FOREVER);
    unit->die();
  }
  EXPECT_EQ(std::ranges::count(hero.buff_list, BUFF_SPIRIT_FIRE_STRENGTH, &BuffEntry::id), 2);
}

}  // namespace
}  // namespace tarvo::test
