/*
 * Casts skill classes that blink, dash, leap or fall, and checks where the caster ends, what its
 * foes lose and whether temporary states are cleared again. One table puts many classes through
 * the same plain cast; later cases stop a move halfway by interruption or death, or trigger it in
 * unusual moments. Places are compared through `battle.at`, with the hero starting at its origin.
 * Cases that stop a move give `play` a short time, so that the hero is still under way.
 */
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;

struct MoveCase {
  std::string skill_class;
  SkillDataRow data;
  std::vector<double> events;
  double loss;   // of the target, which stands 150 to the right; each body has a radius of 21
  double end_x;  // of the caster
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MoveCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const MoveCase& move, std::ostream* out) { *out << move.skill_class; }

class Moves : public StrikeFixture, public testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, EndWhereTheyShouldAndLeaveNothingBehind) {
  BattleUnit& enemy = foe({150, 0});
  // Copied because the parameter is const. With the damage overwritten, a loss of 100 is one full
  // blow, and 200 is two blows or a critical one.
  SkillDataRow data = GetParam().data;
  data.damage_value = FULL_ATTACK;
  strikeAt(GetParam().events);
  play(give(GetParam().skill_class, data, acted()));
  EXPECT_EQ(lost(enemy), GetParam().loss);
  EXPECT_NEAR(hero.position.x, battle.at({GetParam().end_x, 0}).x, 2);
  EXPECT_FALSE(hero.buff_effects.hasAny(ControlEffect::INVULNERABLE, ControlEffect::UNTARGETABLE));
}

// RushToTarget stands here twice because arg2 decides whether the caster moves: with 100 it ends
// at 270, which is 120 beyond the target at 150; with 150, the target's own distance, it stays at
// 0 and still deals 100. OneTurnKill has three events yet costs the target only 200.
INSTANTIATE_TEST_SUITE_P(Classes, Moves,
                         testing::ValuesIn(std::vector<MoveCase>{
                             {"BlinkAndHurt", {}, {0.5}, 100, 232},
                             {"BlinkToTargetWithShield", {.arg2 = 50}, {0.5}, 100, 232},
                             {"BackForthBlinkAndHurt", {}, {0.5}, 100, 252},
                             {"BlinkToTarget", {}, {0.5}, 0, 282},
                             {"BlinkAndCritDamageSkill", {}, {0.5}, 200, 232},
                             {"BlinkAndDance", {}, {0.5}, 100, 0},
                             {"OneTurnKill", {}, {0.1, 0.4, 0.7}, 200, 0},
                             {"StraightLineStrike", {}, {0.1, 0.4}, 200, 87},
                             {"RushToTarget", {.arg2 = 100}, {0.5}, 100, 270},
                             {"RushToTarget", {.arg2 = 150}, {0.5}, 100, 0},
                             {"RollbackAndShoot", {.arg2 = 100199}, {}, 100, -200},
                             {"FallFromSky", {.arg2 = 1}, {0.5}, 100, 0},
                         }));

using MovementStrikes = StrikeFixture;

TEST_F(MovementStrikes, EachBlowOfAPounceAddsToTheShield) {
  foe();
  strikeAt({0.2, 0.6});
  play(give("BlinkToTargetWithShield", {.arg2 = 30}, acted()));
  EXPECT_EQ(hero.shield.amount(DAMAGE_TYPE_REAL), 60);
}

TEST_F(MovementStrikes, TheFifthPhaseStandsStillAndLooksDifferent) {
  foe();
  Skill& skill = give("BackForthBlinkAndHurt", {.arg2 = "dart", .arg3 = "finish"},
                      {.actions = std::vector<std::string>(6, "skill")});
  ASSERT_TRUE(start(skill));
  EXPECT_TRUE(hero.has(ControlEffect::INVULNERABLE));
  // changeTicks also runs the battle, so the effects can be compared only after it. Six actions
  // give six effects but just four changes of x.
  EXPECT_EQ(changeTicks(hero.position.x, 60).size(), 4u);
  EXPECT_THAT(scene.played, ElementsAre("dart", "dart", "dart", "dart", "finish", "dart"));
}

TEST_F(MovementStrikes, PassivesAddBuffsAndAShieldToTheBlink) {
  foe();
  const int own = defineBuff({});
  const int extra = defineBuff({});
  Skill& skill = give("BlinkToTarget", {.arg2 = own, .arg3 = 9000}, acted());
  skill.editModifiers().extra_buff2 = {extra, 9};
  skill.editModifiers().shield_life = 70;
  play(skill);
  EXPECT_EQ(hero.buff_list.size(), 2u);
  EXPECT_TRUE(hero.hasBuff(own) && hero.hasBuff(extra));
  EXPECT_EQ(hero.shield.amount(DAMAGE_TYPE_REAL), 70);
}

TEST_F(MovementStrikes, ABackstabDoesNotReplaceItsTarget) {
  BattleUnit& victim = foe();
  BattleUnit& other = foe({200, 0});
  play(give("BlinkAndCritDamageSkill", {.damage_value = FULL_ATTACK}, acted()), 0.25);
  // The victim has to die in the middle of the blink; after the blow its death would prove nothing
  // about a new target.
  EXPECT_EQ(hero.state, STATE_OUT);
  victim.die();
  battle.run(3);
  EXPECT_EQ(lost(other), 0);
}

TEST_F(MovementStrikes, TheDancerShowsAgainAfterAWholeNumberOfTicks) {
  foe();
  play(give("BlinkAndDance", {}, acted({.tile_duration = 2000})), 2);
  EXPECT_THAT(scene.cues, ElementsAre(FigureCue::HIDE));
  // 2000 ms are exactly 16 ticks of 0.125 s, and the figure is still hidden after them; it returns
  // in the 17th.
  battle.tick();
  EXPECT_THAT(scene.cues, ElementsAre(FigureCue::HIDE, FigureCue::SHOW));
}

TEST_F(MovementStrikes, AnInterruptedDashReturnsAndClearsItsImages) {
  foe({120, 0});
  play(give("OneTurnKill", {}, acted()), 0.75);
  // 120 less the two body radii of 21 is 78: the dash stops where the bodies touch.
  EXPECT_EQ(hero.position, battle.at({78, 0}));
  EXPECT_EQ(timesShown("dyhd_moment"), 2);
  hero.interruptCurrentSkill();
  EXPECT_EQ(hero.position, battle.at({0, 0}));
  EXPECT_TRUE(scene.showing.empty());
}

TEST_F(MovementStrikes, AChargeHitsThoseInItsWayAndStunsTheTarget) {
  BattleUnit& between = foe({150, 0});
  BattleUnit& far = foe({300, 0});
  strikeAt({0.1, 0.8});
  play(give("StraightLineStrike", {.target_strategy = FARTHEST, .damage_value = FULL_ATTACK},
            acted({.track_type = "projectile", .tile_xy_speed = 600, .tile_radius = 50, .tile_piercing = 1})),
       1.5);
  EXPECT_EQ(lost(between), 100);
  EXPECT_EQ(lost(far), 200);
  EXPECT_TRUE(far.has(ControlEffect::STUN));
}

TEST_F(MovementStrikes, ARushLandsWhenItIsInterruptedOrCastInPassing) {
  foe({200, 0});
  Skill& rush = give("RushToTarget", {.arg2 = 100}, acted());
  play(rush, 0.25);
  EXPECT_TRUE(hero.hasBuff(BUFF_IN_TRANSIT));
  hero.interruptCurrentSkill();
  // The interrupt completes the move at once, 120 beyond the target at 200.
  EXPECT_EQ(hero.position, battle.at({320, 0}));

  // Another cast keeps the hero busy, so the rush triggered next runs in passing and lands within
  // the same call. It comes back over the target from 320: 200 - 120 = 80.
  ASSERT_TRUE(start(learn(hero, {}, acted())));
  rush.triggerSkill();
  EXPECT_EQ(hero.position, battle.at({80, 0}));
  EXPECT_FALSE(hero.hasBuff(BUFF_IN_TRANSIT));

  rush.aimAt(nullptr);
  EXPECT_TRUE(rush.triggerSkill());
}

TEST_F(MovementStrikes, ARefusedRushGoesNowhere) {
  foe({200, 0});
  Skill& rush = give("RushToTarget", {.trigger_once = 1, .arg2 = 100}, acted());
  play(rush);
  const Vec2 landed = hero.position;
  // A refused trigger must not begin the flight, or the hero would be left parked with the transit
  // buff on it.
  EXPECT_FALSE(rush.triggerSkill());  // spent
  EXPECT_EQ(hero.position, landed);
  EXPECT_EQ(hero.motion.parkings(), 0);
  EXPECT_FALSE(hero.hasBuff(BUFF_IN_TRANSIT));
}

TEST_F(MovementStrikes, ACasterThatDiesInTheAirComesDown) {
  foe({200, 0});
  play(give("RushToTarget", {.arg2 = 100}, acted()), 0.25);
  // One parking shows that the hero is in mid-flight. Death has to release it, at the same landing
  // place as an interrupt.
  ASSERT_EQ(hero.motion.parkings(), 1);
  hero.die();
  EXPECT_EQ(hero.motion.parkings(), 0);
  EXPECT_EQ(hero.position, battle.at({320, 0}));
}

TEST_F(MovementStrikes, RetreatsNeedAThreat) {
  BattleUnit& enemy = foe({200, 0});
  EXPECT_EQ(refusal(give("RollbackAndShoot", {}, acted())), "CAST_NO_TARGET");
  Skill& bomb = give("JumpbackAndSetABoom", {.damage_value = FULL_ATTACK},
                     circle("targetAOE", 30, {.tile_duration = 1000, .tile_points = {500}}));
  EXPECT_EQ(refusal(bomb), "CAST_NO_TARGET");

  // A foe becomes a threat once it targets the hero; until then both retreats are refused for want
  // of a target.
  enemy.target = &hero;
  ASSERT_TRUE(start(bomb));
  BattleUnit& on_the_bomb = foe({100, 0});
  battle.run(2);
  EXPECT_NEAR(hero.position.x, battle.at({-250, 0}).x, 2);
  EXPECT_EQ(lost(enemy), 100);
  EXPECT_EQ(lost(on_the_bomb), 100);
}

TEST_F(MovementStrikes, AFallIsAnnouncedAndNeverLeavesItsCasterInTheAir) {
  BattleUnit& enemy = foe();
  Skill& fall = give("FallFromSky", {.damage_value = FULL_ATTACK, .arg2 = 1, .arg3 = "warning"}, acted());
  play(fall, 1);
  EXPECT_TRUE(hero.born_invisible && hero.has(ControlEffect::INVULNERABLE));
  EXPECT_EQ(scene.showing.size(), 1u);
  EXPECT_THAT(changeTicks(enemy.health, 20), ElementsAre(6));
  EXPECT_TRUE(scene.showing.empty());

  // Merely owning the skill must not leave the hero hidden or invulnerable for good.
  give("FallFromSky", {.arg2 = 1});  // never triggered
  battle.run(1.5);
  EXPECT_FALSE(hero.born_invisible || hero.has(ControlEffect::INVULNERABLE));
}

TEST_F(MovementStrikes, SlashesRunAlongTheLaneTowardsTheTarget) {
  BattleUnit& aside = foe({0, -60});
  BattleUnit& below = foe({-240, -120});
  BattleUnit& above = foe({240, 120});
  const CardSkillRow wave{.tile_xy_speed = 480, .tile_radius = 40, .tile_piercing = 1};
  ASSERT_TRUE(start(give("HorizontalHack", {.damage_value = FULL_ATTACK}, wave)));
  const std::vector<int> at_once = changeTicks(below.health, 24);
  ASSERT_TRUE(start(give("GhostHack", {.damage_value = FULL_ATTACK}, wave)));
  ASSERT_EQ(at_once.size(), 1u);
  // The foe and the wave are the same in both casts, so the flight takes equally long and the 7
  // ticks are the later launch alone.
  EXPECT_THAT(changeTicks(below.health, 24), ElementsAre(at_once[0] + 7));  // launched in the eighth tick
  EXPECT_EQ(lost(aside) + lost(above), 0);
  EXPECT_THAT(scene.played, ElementsAre("wz_hack_down_left", "sqaep_ghost_hack_down_left"));
}

}  // namespace
}  // namespace tarvo::test
