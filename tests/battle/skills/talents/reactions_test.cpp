/*
 * Tests skills that act on other skills or answer events: they shorten cooldowns, cast again, fire
 * or lock another skill, hit back, or replace the normal attack. The usual course is to bring
 * about a state with a cast, a blow or a death, let the battle run where the answer takes time,
 * and then compare health, cooldowns or buffs. Many numbers are running totals, so the steps
 * within a test depend on their order.
 */
#include "tests/battle/skills/talents/talent_fixture.h"

namespace tarvo::test {
namespace {

// What one cast does to an ultimate of 10 s that has just been used.
struct Relief {
  std::string skill_class;
  // Seconds left of the cooldown that was already running.
  double cd_left;
  // The use before the relief counts as 1; a 0 shows that the use itself was forgotten.
  int trigger_times;
  // Length of later cooldowns. SetSpecificSkillToNoCd cuts this to 0.5 and leaves the 10 s already
  // running as they are.
  double cd = 10;
};

const Relief RELIEFS[] = {{"RefreshSkill", 0, 0},
                          {"ResetUltSkillCd", 0, 1},
                          {"ReduceCdToSpecificSkill", 9, 1},
                          {"ReduceNextSkillCd", 9, 1},
                          {"RetriggerUltSkill", 10, 0},
                          {"RefreshTargetUltSkill", 0, 0},
                          {"SetSpecificSkillToNoCd", 10, 1, 0.5}};

class Cooldowns : public TalentFixture, public testing::WithParamInterface<Relief> {};

TEST_P(Cooldowns, AreRelievedEachInItsWay) {
  // Has to come first: it starts the cooldown and the count that the second cast is to relieve.
  start(ultimate());
  start(learnClass(GetParam().skill_class, {text(ultimate_id)}, {.target_strategy = CASTER, .target_camp = 1}));
  EXPECT_EQ(ultimate().cooldownLeft(), GetParam().cd_left);
  EXPECT_EQ(ultimate().trigger_times, GetParam().trigger_times);
  EXPECT_EQ(ultimate().cooldown(), GetParam().cd);
}

INSTANTIATE_TEST_SUITE_P(, Cooldowns, testing::ValuesIn(RELIEFS),
                         [](const auto& each) { return each.param.skill_class; });

class Reactions : public TalentFixture {
 protected:
  // The slot tells the reactions whether the hit came from a normal attack or from another skill.
  void strikeHero(double value, SkillSlot* with) {
    hero.takeDamage({value, DAMAGE_TYPE_AD, &enemy, nullptr, false, false, with});
  }
  static void kill(BattleUnit& unit, BattleUnit* killer = nullptr) {
    // Far more than the health of these units. Without a killer the death is credited to nobody.
    unit.takeDamage({.value = 1e6, .attacker = killer});
  }
};

TEST_F(Reactions, ReductionsDoNotAddUpAndKillsRefresh) {
  Skill& timed = learn(hero, {.cd = 10000, .trigger_type = SKL_TRIGGER_CD});
  for (const char* percent : {"20", "20", "10"}) learnPassive("ReduceAllCd", {percent});
  // The largest reduction counts alone: 20% off 10 s leaves 8, where a sum of 50% would leave 5.
  // The ultimate is not triggered by its cooldown and keeps its 10 s.
  EXPECT_EQ(timed.cooldown(), 8);
  EXPECT_EQ(ultimate().cooldown(), 10);

  // It hears every friend's kills, and counts its caster's.
  learnClass("ReduceCdWithHeroKilled", {"1", "4"},
             {.trigger_type = SKL_TRIGGER_ENEMY_KILLED_BY_FRIEND, .target_strategy = CASTER, .target_camp = 1});
  Skill& finisher = learnClass("RefreshSkillWhenKilled", {}, {.cd = 5000, .damage_value = FULL_ATTACK});
  // Low enough for the blow of 100 to kill, which is what resets the finisher and counts as the
  // one kill needed to bring the ultimate to 4 s.
  enemy.setHp(50);
  start(finisher);
  EXPECT_EQ(finisher.cooldownLeft(), 0);
  EXPECT_EQ(ultimate().cooldown(), 4);
  // A value other than 4, so that a wrongly counted kill would show.
  ultimate().setCooldown(9);
  kill(foe({300, 0}), &ally({0, 200}));
  EXPECT_EQ(ultimate().cooldown(), 9) << "another's kill changes nothing";
}

TEST_F(Reactions, ARetriggeredUltimateIsCastAgainOnceItsCasterIsFree) {
  const int once =
      battle.defineSkill({.trigger_type = SKL_TRIGGER_QTE, .damage_value = FULL_ATTACK}, {.actions = {"skill"}});
  BattleUnit& duelist = ally({0, 100}, {.skills = {once}});
  const SkillDataRow on_self{.target_strategy = CASTER, .target_camp = 1};
  Skill& encore = learn(duelist, on_self, {.skill_class = "RetriggerUltSkill"});
  Skill& busy = learn(duelist, on_self, {.actions = {"skill2"}});
  ASSERT_TRUE(start(*skillOf(duelist.ultimate())));
  battle.run(2);
  EXPECT_EQ(refusal(*skillOf(duelist.ultimate())), "CAST_ONLY_ONCE");

  // The encore is cast while the duelist is still busy. The enemy stays at 1900 from the first
  // use, and the second blow follows when the other cast is over.
  ASSERT_TRUE(start(busy) && start(encore));
  EXPECT_EQ(enemy.health.hp(), 1900);
  battle.run(3);
  EXPECT_EQ(enemy.health.hp(), 1800);
}

TEST_F(Reactions, GatesCountTriggersDistanceAndDeaths) {
  Skill& third = learnBlow("SeveralTimesTrigger", {"3"});
  // Two starts are refused, the third goes through, and the count begins again.
  for (const bool cast : {false, false, true, false}) EXPECT_EQ(start(third), cast);

  Skill& long_shot = learnClass("TriggerWithTargetOutofSomeRange", {}, {}, {.target_max_range = 400});
  // There is a lower bound as well as the maximum of 400: 100 is too near, 300 fits and 600 is too
  // far.
  for (const auto& [x, castable] : {std::pair{100.0, false}, {300.0, true}, {600.0, false}}) {
    hero.setTarget(&foe({x, 0}));
    EXPECT_EQ(start(long_shot), castable) << x;
  }

  learnClass("TriggerWithUnitDie", {},
             giving(boon, 5000, {.trigger_type = SKL_TRIGGER_PASSVIE, .trigger_race = 5, .target_strategy = CASTER}));
  // The first death is of another race and must pass unnoticed; the second matches trigger_race.
  kill(ally({0, 200}));
  EXPECT_FALSE(hero.hasBuff(boon));
  kill(ally({0, -200}, {.race = 5}));
  EXPECT_TRUE(hero.hasBuff(boon));
}

TEST_F(Reactions, SkillsFireOtherSkillsButNeverThemselves) {
  const int blow = battle.defineSkill({.damage_value = FULL_ATTACK});
  EXPECT_EQ(lossFrom(learnClass("TriggerSpecificSkill", {text(blow)})), 100);
  // The hero receives the blow along with the skill that fires it, but closed.
  EXPECT_FALSE(skillOf(hero.getSkillById(blow))->opened);
  // Ids run on: the class above took blow + 1, so blow + 2 is the id of this very skill, which
  // must not fire itself.
  EXPECT_EQ(lossFrom(learnClass("TriggerSpecificSkill", {text(blow + 2)})), 0);

  start(learnClass("TriggerSomeSkillOnly", {text(blow), "500"}));
  battle.run(1.5);
  EXPECT_EQ(hero.lock_skill, hero.getSkillById(blow));
  battle.run(1);
  EXPECT_EQ(hero.lock_skill, nullptr);
}

TEST_F(Reactions, ADeathWhisperPlaysInLifeAndAgainInDeath) {
  BattleUnit& martyr = ally({0, 100});
  learn(martyr, {.trigger_type = SKL_TRIGGER_SELF_DIE, .damage_value = FULL_ATTACK}, {.actions = {"skill"}});
  start(learnClass("TriggerFriendDeathWhisper", {}, {.target_camp = 1}));
  battle.run(2);
  EXPECT_TRUE(martyr.isAlive());
  kill(martyr);
  battle.run(2);
  // Two whispers of 100 each, one played in life and one at the real death: 2000 - 200.
  EXPECT_EQ(enemy.health.hp(), 1800);
}

TEST_F(Reactions, NormalAttacksAreReturnedAndParried) {
  Skill& thorns =
      learnClass("FightbackHurt", {"30"}, {.trigger_type = SKL_TRIGGER_HURT, .target_strategy = TRIGGER_SOURCE});
  strikeHero(200, enemy.getSkillByIndex(1));
  strikeHero(200, &learn(enemy, {}));
  // Just the normal attack is answered, with 30% of 200: 2000 - 60 = 1940. The strike with the
  // other skill brings nothing back.
  EXPECT_EQ(enemy.health.hp(), 1940);

  // Otherwise the thorns would answer the next strike too and blur the result of the parry.
  hero.removeSkillById(thorns.id());
  learnClass(
      "ParryAndFightback", {"75"},
      {.trigger_type = SKL_TRIGGER_UNIT_WILL_HURT, .target_strategy = TRIGGER_SOURCE, .damage_value = FULL_ATTACK});
  strikeHero(200, enemy.getSkillByIndex(1));
  // The two strikes before left 600. The parry takes 75% off the 200, so 50 more are lost, and the
  // enemy pays with a full blow of 100.
  EXPECT_EQ(hero.health.hp(), 550);
  EXPECT_EQ(enemy.health.hp(), 1840);
}

// The game's answers to a hit, a skill or a death name a range that covers the field: they reach a far unit too.
TEST_F(Reactions, TheGamesAnswersReachAcrossTheField) {
  constexpr int DOOR_STUDS = 101004;
  constexpr int TREMBLING_THREAD = 101073;
  constexpr int THIRST = 100683;
  BattleUnit& far = foe({800, 0}, {.attack_range = 900});
  for (const int answer : {DOOR_STUDS, TREMBLING_THREAD, THIRST}) ASSERT_NE(hero.addSkill(answer, 1, true), nullptr);

  hero.takeDamage({.value = 100, .type = DAMAGE_TYPE_AD, .attacker = &far, .skill = far.getSkillByIndex(1)});
  EXPECT_EQ(far.health.limit() - far.health.hp(), 15);
  // Fired by hand in place of a real cast by the far unit.
  engine().events().fireEvent(EVENT_ACTIVE_SKILL, far);
  battle.run(1);
  EXPECT_TRUE(far.hasBuff(5007));  // chilled
  foe({800, 100}).die(&far);
  EXPECT_EQ(hero.gauges.energy(), 10);  // for a hero
}

TEST_F(Reactions, TheCounterBallArrivesTurnsSuperAndCallsForHelp) {
  const int ball = battle.defineSkill({.damage_value = FULL_ATTACK}, {.skill_class = "MagicCounter"});
  BattleUnit& monk = ally({0, 100}, {.power = 5, .skills = {ball}});
  battle.run(2);
  EXPECT_TRUE(monk.hasBuff(BUFF_COUNTER_BALL));
  // Assigns the whole set, so modifiers not named here go back to their defaults.
  skillOf(monk.ultimate())->editModifiers() = {.can_active_super_ball = true, .extra_damage_ratio_to_lower_power = 0.5};
  kill(foe({400, 0}));
  EXPECT_TRUE(monk.hasBuff(BUFF_SUPER_BALL));
  EXPECT_EQ(lossFrom(*skillOf(monk.ultimate())), 100 + 50);

  BattleUnit& other = foe({200, 0});
  learnBlow("ExtraMagicCounter");
  hero.setHp(400);
  EXPECT_EQ(lossFrom(learnClass("MagicCounter")), 0);
  EXPECT_EQ(other.health.hp(), 900);
}

TEST_F(Reactions, TheNormalAttackFollowsHealthOrIsReplaced) {
  const auto new_attack = [this] { return battle.defineSkill({}, {.actions = {"attack"}}); };
  const int top = new_attack(), second = new_attack(), third = new_attack();
  // Finds the first open normal attack. One must be open, since the result is used at once.
  const auto open_attack = [this] {
    return (*std::ranges::find_if(hero.skill_list,
                                  [](SkillSlot* each) { return each->is_normalattack && skillOf(each)->opened; }))
        ->id();
  };
  hero.health.set(500);  // as a trial's hero may enter, with no change of health
  learnPassive("DifferentAttackBaseonHp", {text(top), text(second), text(third)});
  EXPECT_EQ(open_attack(), second);
  // The changes add up: from 500 to 800, back to 500, down to 300 and up to 800. The attack must
  // follow in both directions.
  for (const auto& [change, expected] : {std::pair{300, top}, {-300, second}, {-200, third}, {500, top}}) {
    hero.addHp(change, DAMAGE_TYPE_REAL);
    EXPECT_EQ(open_attack(), expected);
  }
  const int replacement = new_attack();
  Skill& slot_one = *skillOf(hero.getSkillByIndex(1));
  // Opened again by hand, so that its closing below is the work of the replacement.
  slot_one.opened = true;
  start(learnClass("ReplaceNormalAttackSkill1", {text(replacement)}));
  EXPECT_FALSE(slot_one.opened);
  EXPECT_TRUE(skillOf(hero.getSkillById(replacement))->opened);
}

TEST_F(Reactions, AChannelPulsesOnItsOwnClock) {
  Skill& channel = learnClass("ContinuousSkill", {"3000", "500"}, {.cd = 10000, .damage_value = FULL_ATTACK},
                              {.actions = {"skill"}});
  start(channel);
  // Pulses are five ticks apart, which matches the 500 ms interval at ten ticks a second.
  EXPECT_THAT(changeTicks(enemy.health, 40), testing::ElementsAre(9, 14, 19, 24));
  EXPECT_FALSE(hero.isCasting());
  EXPECT_LT(channel.cooldownLeft(), 10) << "its cooldown counts down once the channel is over";
}

TEST_F(Reactions, SomeOnlyChangeWhatIsSeen) {
  show();
  learnPassive("ExecBornAction");
  EXPECT_TRUE(hero.born_invisible);
  // The hero stays hidden from the learning up to the first tick.
  battle.tick();
  EXPECT_FALSE(hero.born_invisible);

  start(learnClass("ShowUIEffect", {}, {}, {.launch_effect = "starfall"}));
  EXPECT_THAT(scene.played, testing::Contains("starfall"));

  start(learnClass("SwitchAttackAction", {"0", "skill3"}, {}, {.actions = {"attack"}}));
  EXPECT_THAT(hero.actionName(), testing::HasSubstr("skill3"));
  // Lets the switched action finish before the next cast.
  battle.run(2);
  start(learnClass("InvisibleShoot", {}, {}, {.actions = {"skill"}}));
  EXPECT_TRUE(hero.hasBuff(BUFF_VANISH));
}

}  // namespace
}  // namespace tarvo::test
