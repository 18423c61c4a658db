/*
 * Checks how skills are registered, cooled down, cast and set off by events. The first part holds
 * the shortcuts for idle skills to the results of a plain update on every tick, down to the last
 * bit of a cooldown. The middle follows a cast from its check through its phases and timed events
 * to its cooldown, with interruptions, stuns and overlapping casts. The triggers at the end let
 * deaths, arrivals and damage set skills off and read how often these were cast. `learn` adds a
 * skill to a unit and `start` casts it, while small classes defined here stand in where a test
 * needs an override.
 */
#include <set>

#include "base/log.h"
#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;

// Adds a way to change the timing of the dummy figure's animations, which the phases of a skill
// are read from.
class Casting : public SkillFixture {
 protected:
  // Gives the dummy's "skill2" these attack events.
  void setEvents(std::vector<AttackEvent> events) {
    // The row is replaced as a whole, so "skill" has to be written again with its event at 0.5
    // seconds, or phases that use it would lose their strike.
    AnimAtkFrameRow frames;
    frames.actions.add("skill", {.events = {{.time = 0.5}}});
    frames.actions.add("skill2", {.events = std::move(events)});
    battle.config.put(ANIM_ATK_FRAME_CONFIG, "test_dummy", frames);
  }
};

TEST(SkillRegistry, NoClassIsRegisteredTwice) {
  std::set<std::string_view> names;
  // An insert that finds the name already there returns false in `second`, and the duplicate is
  // printed.
  for (const SkillClass& entry : skillClasses()) EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
}

// Counts its updates, through an override that the registration cannot reach.
class CountingUpdates final : public Skill {
 public:
  using Skill::Skill;
  int updates = 0;

 private:
  void update(double dt) override {
    Skill::update(dt);
    ++updates;
  }
};

struct OpenlyCounting final : Skill {
  using Skill::Skill;
  // Does just what the base does, yet counts as an own update: what matters is that there is an
  // override, not what it does.
  void update(double dt) override { Skill::update(dt); }
};

struct KeepingTheUpdate final : Skill {
  using Skill::Skill;
};

struct CheckingItsOwnWay final : Skill {
  using Skill::Skill;
  CastCheck canCastWithTarget(const CastQuery& query) override { return Skill::canCastWithTarget(query); }
};

class AimingItsOwnWay final : public Skill {
  using Skill::Skill;
  // The override is private, as is the one of CountingUpdates, so the check must cope with a
  // member it cannot reach and take it for an override.
  void selectTarget(const CastQuery& query) override { Skill::selectTarget(query); }
};

TEST(SkillRegistry, OnlyAClassThatKeepsTheBaseUpdateMaySkipItWhileIdle) {
  static_assert(keepsSkillUpdate<Skill>());
  static_assert(keepsSkillUpdate<KeepingTheUpdate>());
  static_assert(!keepsSkillUpdate<OpenlyCounting>());
  static_assert(!keepsSkillUpdate<CountingUpdates>());
  // The static asserts test the compile-time answer, the expectations the flag that registration
  // stores from it. A wrong true would let an idle skill be skipped although its class wants its
  // update.
  EXPECT_FALSE(skillClass<CountingUpdates>("CountingUpdates").plain_update);
  EXPECT_TRUE(passive("Plain", [](Skill&) {}).plain_update);
  // The same for the cast check, which the tree may then answer from the slot while the skill cools down.
  static_assert(keepsCastCheck<KeepingTheUpdate>());
  static_assert(!keepsCastCheck<CheckingItsOwnWay>());
  EXPECT_FALSE(skillClass<CheckingItsOwnWay>("CheckingItsOwnWay").plain_cast_check);
  // Registering through narrowingSkillClass sets the flag in spite of the override, so it is a
  // promise by whoever registers the class that a cooldown refusal of the base still holds.
  EXPECT_TRUE(narrowingSkillClass<CheckingItsOwnWay>("CheckingItsOwnWay").plain_cast_check);
  EXPECT_TRUE(passive("Plain", [](Skill&) {}).plain_cast_check);
  // And for the selection, which the tree may then take as standing.
  static_assert(keepsSelectTarget<CheckingItsOwnWay>());
  static_assert(!keepsSelectTarget<AimingItsOwnWay>());
  EXPECT_FALSE(skillClass<AimingItsOwnWay>("AimingItsOwnWay").plain_select);
}

// A battle reads a skill's phases once for its rows and its caster's figure: skills of the same rows made later
// share what was read, until the figure's frames change.
TEST_F(Casting, ASkillsPhasesAreTheFramesOfItsFigureWhenItIsMade) {
  BattleUnit& hero = ally();
  const int skill_id = battle.defineSkill({}, {.actions = {"skill2", "skill"}});
  const auto made = [&] { return skillOf(hero.addSkill(skill_id, 1, true)); };
  const auto times = [](const Skill* skill) {
    std::vector<std::vector<double>> phases;
    for (const Phase& phase : skill->phase_list) {
      phases.emplace_back();
      for (const PhaseEvent& event : phase.event_list) phases.back().push_back(event.time);
    }
    return phases;
  };
  // The events are given out of order and must come back sorted, 0.2 before 0.4. The next change
  // of the row applies to the third skill alone; the first two keep the times they were made with.
  setEvents({{.time = 0.4}, {.time = 0.2}});
  const Skill* first = made();
  const Skill* second = made();
  setEvents({{.time = 0.7}});
  const Skill* third = made();
  EXPECT_THAT(times(first), ElementsAre(ElementsAre(0.2, 0.4), ElementsAre(0.5)));
  EXPECT_EQ(times(second), times(first));
  EXPECT_THAT(times(third), ElementsAre(ElementsAre(0.7), ElementsAre(0.5)));
}

TEST_F(Casting, AnIdleSkillOfAClassWithItsOwnUpdateIsStillUpdatedEveryTick) {
  BattleUnit& hero = ally();
  auto& skill = static_cast<CountingUpdates&>(engine().skillFactory().createSkill(
      hero, SkillData(battle.config, battle.defineSkill({}), 1, true), skillClass<CountingUpdates>("Counting")));
  // The factory makes the skill but the test has to put it into the list itself, where the unit's
  // update finds it.
  hero.skill_list.push_back(&skill);
  battle.tick(4);
  EXPECT_FALSE(skill.casting());
  EXPECT_EQ(skill.updates, 4);
}

TEST_F(Casting, AnIdleSkillsCooldownRunsOutOnItsTickAndStaysOut) {
  BattleUnit& hero = ally();
  Skill& skill = learn(hero, {.cd = 500, .target_strategy = CASTER});
  skill.setCooldownLeft(0.5);
  // Half a second is exactly four steps of an eighth: after three ticks the skill still refuses,
  // on the fourth it is ready. The twenty ticks after that must not start the count again.
  battle.tick(3);
  EXPECT_EQ(refusal(skill), "CAST_NO_CD");
  battle.tick();
  EXPECT_EQ(refusal(skill), "");
  battle.tick(20);
  EXPECT_LE(skill.cooldownLeft(), 0);
  EXPECT_EQ(refusal(skill), "");
}

// Updated every tick, between two idle skills of its caster, whose cooldowns it reads each time.
class Watcher final : public Skill {
 public:
  using Skill::Skill;
  const SkillSlot* before = nullptr;
  const SkillSlot* after = nullptr;
  std::vector<std::pair<double, double>> seen;

 private:
  void update(double dt) override {
    Skill::update(dt);
    seen.emplace_back(before->cooldownLeft(), after->cooldownLeft());
  }
};

// What is left of a cooldown after each of `ticks` counts at `dt`, as a tick of the skills counts it.
std::vector<double> countedDown(double left, double dt, int ticks) {
  std::vector<double> counts{left};
  // Subtracts step by step, because a single multiplication could round differently and the
  // results are compared exactly. The count stops at the first value that is not above zero: with
  // a step of 0.125, 0.3 becomes 0.175, 0.05, -0.075 and stays there.
  for (int tick = 0; tick < ticks; ++tick) counts.push_back(left > 0 ? left -= dt : left);
  return counts;
}

// An idle skill is not ticked: its cooldown is counted when read, and reads what every tick would have made of it, bit
// for bit, at every moment of the tick, also for a skill that comes before or after the one reading it.
TEST_F(Casting, AnIdleCooldownReadsInTheTickAsIfCountedInItsPlace) {
  BattleUnit& hero = ally();
  Skill& early = learn(hero, {.cd = 5000, .target_strategy = CASTER});
  auto& watcher = static_cast<Watcher&>(engine().skillFactory().createSkill(
      hero, SkillData(battle.config, battle.defineSkill({}), 1, true), skillClass<Watcher>("Watcher")));
  // The order in the list is the point of the test: `early` is learned before the watcher is added
  // and `late` after it, so they take their turns on either side of it.
  hero.skill_list.push_back(&watcher);
  Skill& late = learn(hero, {.cd = 5000, .target_strategy = CASTER});
  watcher.before = &early;
  watcher.after = &late;
  early.setCooldownLeft(0.3);
  late.setCooldownLeft(0.3);
  const int ticks = 12;
  battle.tick(ticks);

  const std::vector<double> counts = countedDown(0.3, hero.skillClock().dt, ticks);
  ASSERT_EQ(watcher.seen.size(), static_cast<std::size_t>(ticks));
  for (std::size_t tick = 1; tick <= watcher.seen.size(); ++tick) {
    // In the first tick the watcher must see `early` already counted down once and `late` still at
    // 0.3, so the two differ by one count throughout.
    EXPECT_EQ(watcher.seen[tick - 1], std::pair(counts[tick], counts[tick - 1])) << tick;
  }
  EXPECT_EQ(early.cooldownLeft(), counts.back());
  EXPECT_EQ(late.cooldownLeft(), counts.back());
  EXPECT_LE(counts.back(), 0);
}

// Ticks at another step count in the earlier ones at theirs; a cooldown set anew, or a skill taken away, starts or
// stops the count there.
TEST_F(Casting, AnIdleCooldownCountsEachTickAtItsStepAndStopsWithItsSkill) {
  BattleUnit& hero = ally();
  Skill& skill = learn(hero, {.cd = 5000, .target_strategy = CASTER});
  Skill& gone = learn(hero, {.cd = 5000, .target_strategy = CASTER});
  skill.setCooldownLeft(2);
  gone.setCooldownLeft(2);
  battle.tick(3);
  const double dt = hero.skillClock().dt;
  double expected = countedDown(2, dt, 3).back();
  // Updating the hero alone at half the step changes the step between two ticks of the battle. The
  // earlier three must still count at the full step, even if the cooldown is not read until the
  // end.
  for (int tick = 0; tick < 4; ++tick) hero.update(dt / 2);
  expected = countedDown(expected, dt / 2, 4).back();
  battle.tick(2);
  expected = countedDown(expected, dt, 2).back();
  EXPECT_EQ(skill.cooldownLeft(), expected);

  skill.setCooldown(0);  // a cooldown of nothing does not count down
  battle.tick(2);
  EXPECT_EQ(skill.cooldownLeft(), expected);

  // Read before the removal, to compare with the value five ticks later: a skill off the list no
  // longer takes part in the hero's rounds.
  const double left = gone.cooldownLeft();
  hero.removeSkillById(gone.id());
  battle.tick(5);
  EXPECT_EQ(gone.cooldownLeft(), left);
}

// The behaviour tree passes over a skill through the round to which its cooldown is sure to run: never a round too
// far, also for counts that are whole multiples of the step, and at most a round short. Then at half the step.
TEST_F(Casting, ACooldownRunsThroughItsBoundAndAtMostARoundMore) {
  BattleUnit& hero = ally();
  Skill& skill = learn(hero, {.cd = 5000, .target_strategy = CASTER});
  battle.tick();
  for (const bool halved : {false, true}) {
    const double dt = hero.skillClock().dt / (halved ? 2 : 1);
    // One update at the new step comes first, so that the hero's clock already holds it when the
    // bound is worked out.
    if (halved) hero.update(dt);
    // Covers a count far shorter than a step, whole multiples of it, where rounding could tip the
    // last round either way, and a long one.
    for (const double left : {1e-9, 0.01, dt, 0.1, 0.3, 1.0, 2.5, 7 * dt, 60.0}) {
      skill.setCooldownLeft(left);
      const std::uint32_t through = skill.coolingThrough();
      std::uint32_t last_cooling = hero.skillClock().rounds;
      while (skill.coolingDown()) {
        // Notes the last round that still found the skill cooling. The bound may equal it or fall
        // one short; a bound beyond it would make the tree pass over a skill that is ready.
        last_cooling = hero.skillClock().rounds;
        hero.update(dt);
      }
      EXPECT_LE(through, last_cooling) << left << " at " << dt;
      EXPECT_GE(through + 1, last_cooling) << left << " at " << dt;
    }
  }
}

TEST_F(Casting, AMissingRowIsLoggedAndMakesNoSkill) {
  BattleUnit& hero = ally();
  LogCapture log;
  EXPECT_EQ(engine().skillFactory().createSkill(hero, SkillData(battle.config, 87654321, 1, true)), nullptr);
  EXPECT_TRUE(log.contains("can't find skill id 87654321."));
}

TEST_F(Casting, AContainerKeepsOnlyItsLastListAndTheRecordsOfMissingRows) {
  const int known = battle.defineSkill({});
  SkillContainer container;
  container.initialize(battle.config, std::array{SkillEntry{known, 3, false}});
  LogCapture log;
  container.initialize(battle.config, std::array{SkillEntry{87654321, 1, true}, SkillEntry{known, 0, true}});
  // The second list replaces the first instead of adding to it, or there would be three entries. A
  // missing row keeps its place with null data, so later entries do not shift, and a level of 0 is
  // stored as given.
  ASSERT_EQ(container.skill_list.size(), 2);
  EXPECT_EQ(container.skill_list[0].data, nullptr);
  EXPECT_EQ(container.skill_list[1].level, 0);
  EXPECT_NE(container.skill_list[1].info, nullptr);
  EXPECT_TRUE(log.contains("can't find skill id 87654321."));
}

TEST_F(Casting, APassiveWritesAgainAfterEachInitialisation) {
  BattleUnit& hero = ally();
  const SkillClass longer = passive("Longer", [](Skill& skill) { skill.editModifiers().extra_buff_time += 2; });
  Skill& skill =
      engine().skillFactory().createSkill(hero, SkillData(battle.config, battle.defineSkill({}), 0, true), longer);
  skill.initialize();
  // The passive adds 2 on each initialisation, so the result is 2 only if the modifiers are reset
  // before it writes again. The skill was made at level 0 and reports 1.
  EXPECT_EQ(skill.modifiers().extra_buff_time, 2);
  EXPECT_EQ(skill.level(), 1);
}

TEST_F(Casting, ANormalAttackRunsOnTheAttackSpeedAndCoolsDownAfterItsCast) {
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  Skill& attack = learn(hero, {.cd = 1050, .damage_value = FULL_ATTACK}, {.actions = {"attack"}});
  // A fresh skill begins with a tenth of its cooldown, 0.105 of 1.05 seconds, which the one tick
  // below runs out.
  EXPECT_DOUBLE_EQ(attack.cooldownLeft(), 0.105);
  battle.tick();
  ASSERT_TRUE(start(attack));
  EXPECT_EQ(hero.target, &enemy);
  EXPECT_TRUE(hero.target_locked);

  EXPECT_THAT(changeTicks(enemy.health, 6), ElementsAre(4));
  EXPECT_EQ(hero.state, STATE_ATTACK);
  battle.tick();
  EXPECT_FALSE(attack.casting());
  battle.tick(6);
  // Thirteen ticks after the start the attack is still cooling, though 1.05 seconds are less than
  // nine ticks; the cooldown therefore cannot have begun with the cast.
  EXPECT_EQ(refusal(attack), "CAST_NO_CD");
  battle.tick();
  EXPECT_LE(attack.cooldownLeft(), 0);
}

TEST_F(Casting, EventsFireInTimeOrderOneATickAndOnlyWithinTheirPhase) {
  setEvents({{.time = 1.0}, {.time = 0.26}, {.time = 0.25}});
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  Skill& skill =
      learn(hero, {.global_cd = 2000, .damage_value = FULL_ATTACK}, {.actions = {"skill2", "lacking", "[2DIR]skill"}});
  ASSERT_TRUE(start(skill));
  // The events at 0.25 and 0.26 are due in the same tick but strike one after the other, on ticks
  // 3 and 4. The one at 1.0 falls outside its phase and is lost. "lacking" has no frames, so the
  // third hit is that of "[2DIR]skill", which uses the frames of "skill".
  EXPECT_THAT(changeTicks(enemy.health, 17), ElementsAre(3, 4, 13));
  EXPECT_FALSE(skill.casting());
  // Seventeen ticks are more than two seconds, so a global cooldown begun with the cast would be
  // over by now; it has to begin later.
  EXPECT_GT(hero.global_cd, 1.5);
}

TEST_F(Casting, SwitchingAnEventOffLeavesOtherSkillsAlone) {
  BattleUnit& enemy = foe();
  Skill& muted = learn(ally(), {.damage_value = FULL_ATTACK}, {.actions = {"skill"}});
  muted.setSkillEventUnactive(1, 1, true);
  Skill& other = learn(ally({200, 0}), {.damage_value = FULL_ATTACK}, {.actions = {"skill"}});
  ASSERT_TRUE(start(muted) && start(other));
  battle.run(2);
  // Both skills use the same animation. 900 means exactly one hit: 1000 would show that the switch
  // reached the shared frames, 800 that it did nothing.
  EXPECT_EQ(enemy.health.hp(), 900);
}

TEST_F(Casting, AnInterruptionBeforeTheFirstFrameCostsHalfTheCooldown) {
  BattleUnit& hero = ally();
  foe();
  Skill& skill = learn(hero, {.cd = 8000}, {.actions = {"skill"}});
  ASSERT_TRUE(start(skill));
  hero.interruptCurrentSkill();
  EXPECT_EQ(skill.cooldownLeft(), 4);
  EXPECT_EQ(hero.state, STATE_IDLE);

  // Called directly, since four seconds of cooldown are left and the cast check would refuse. Six
  // ticks carry this cast past its strike at 0.5 seconds, and then the interruption costs the full
  // eight seconds.
  skill.triggerSkill();
  battle.tick(6);
  hero.interruptCurrentSkill();
  EXPECT_EQ(skill.cooldownLeft(), 8);
}

TEST_F(Casting, AStunHoldsAnUninterruptibleCastButDoesNotStrandIt) {
  BattleUnit& hero = ally();
  foe();
  Skill& skill = learn(hero, {.no_interrupt = 1}, {.actions = {"skill"}});
  ASSERT_TRUE(start(skill));
  hero.createBuff(BUFF_STUN, 2);
  battle.run(2);
  // The stun stops the cast from moving on but does not end it; it finishes in the two seconds
  // after the stun is over.
  EXPECT_TRUE(skill.casting());
  battle.run(2);
  EXPECT_FALSE(skill.casting());
}

TEST_F(Casting, ACastDuringAnotherTakesEffectAtOnceAndStillCounts) {
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  Skill& first = learn(hero, {}, {.actions = {"skill"}});
  Skill& second = learn(hero, {.trigger_once = 1, .damage_value = FULL_ATTACK}, {.actions = {"skill2"}});
  ASSERT_TRUE(start(first));
  EXPECT_TRUE(second.canCastWithTarget().casterBusy());
  // Although the check reports a busy caster, the trigger goes through: the damage lands within
  // the call, without playing the phase, and the first cast stays the current one. It counts as
  // the one use that trigger_once allows, so the next trigger is refused.
  EXPECT_TRUE(second.triggerSkill());
  EXPECT_EQ(enemy.health.hp(), 900);
  EXPECT_EQ(hero.current_skill, &first);
  EXPECT_FALSE(second.triggerSkill());
}

TEST_F(Casting, ACastLeftRunningByABlinkEndsWhenAnotherBegins) {
  BattleUnit& hero = ally();
  foe();
  Skill& first = learn(hero, {}, {.actions = {"skill"}});
  Skill& second = learn(hero, {}, {.actions = {"skill2"}});
  ASSERT_TRUE(start(first));
  // Leaves the state of casting without ending the cast, so `first` is still running when the next
  // one starts and has to be ended by it.
  hero.setState(STATE_WALK);
  ASSERT_TRUE(start(second));
  EXPECT_FALSE(first.casting());
  EXPECT_EQ(hero.current_skill, &second);
}

TEST_F(Casting, ACastGivesEnergyAndHalfEnergyAQuarter) {
  BattleUnit& hero = ally();
  foe();
  hero.gauges.startEnergy(0);
  hero.energy.atk_energy = 10;
  ASSERT_TRUE(start(learn(hero, {.half_energy = 1}, {.actions = {"skill"}})));
  // A quarter of 10 is 2.5, rounded up to 3.
  EXPECT_EQ(hero.gauges.energy(), 3);
}

TEST_F(Casting, AChargeRunsUpToItsTargetAndThenStrikes) {
  BattleUnit& hero = ally({-200, -100}, {.ad = 100, .fights = true});
  BattleUnit& enemy = foe({200, 100});
  Skill& charge = learn(hero, {.damage_value = {1, 5}},
                        {.actions = {"skill", "skill2"}, .target_max_range = 80, .charge_range = 900});
  hero.setTarget(&enemy);
  ASSERT_TRUE(start(charge));
  EXPECT_EQ(hero.state, STATE_CHARGING);
  // The target is about 447 away, outside the strike range of 80 but within the charge range of
  // 900, so the hero has to run first. The strike is five times its attack of 100. Afterwards it
  // stands beside the enemy, and the same charge is refused as too near.
  ASSERT_TRUE(battle.runUntil([&] { return enemy.health.hp() < 1000; }, 3));
  EXPECT_EQ(enemy.health.hp(), 500);
  battle.runUntil([&] { return !charge.casting(); });
  hero.interruptCurrentSkill();
  EXPECT_EQ(refusal(charge), "CAST_TOO_NEAR");
}

TEST_F(Casting, AHighlightFreezesAllButTheCaster) {
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  ASSERT_TRUE(start(learn(hero, {.damage_value = FULL_ATTACK}, {.actions = {"skill"}, .no_highlight = -1})));
  battle.tick(6);
  EXPECT_TRUE(enemy.frozen_model);
  // A frozen unit still takes the damage of the highlighted skill; the freeze has to end with the
  // cast.
  EXPECT_EQ(enemy.health.hp(), 900);
  battle.run(1);
  EXPECT_FALSE(engine().frozen());
}

TEST_F(Casting, TheLaunchPointFollowsTheRowsShifts) {
  BattleUnit& hero = ally();
  hero.direction = RIGHT;
  const auto offset = [&](const CardSkillRow& info) {
    return utils::vectorRound(learn(hero, {}, info).launchPoint().position - hero.getCenterPosition());
  };
  // With no other shift than 50 the point lies 60 ahead, as the last case shows, so 10 come from
  // elsewhere; shift_xy adds 1 and 7 to that.
  EXPECT_EQ(offset({.shift = 50, .shift_xy = {1, 7}}), (Vec2{61, 7}));
  // The list needs one point for each of eight directions, and the third serves RIGHT. It takes
  // the place of the plain shift instead of adding to it. A list that is too short is logged and
  // ignored, which leads back to 60.
  EXPECT_EQ(offset({.shift = 50, .shift_points = "0,1|0,2|5,3|0,4|0,5|0,6|0,7|0,8"}), (Vec2{5, 3}));
  LogCapture log;
  EXPECT_EQ(offset({.shift = 50, .shift_points = "0,1|0,2"}), (Vec2{60, 0}));
  EXPECT_TRUE(log.contains("bad shift points"));
}

// Holds its target off the field for a second.
class Banish final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    park(unit, unit.position + Vec2{100, 50}, 1);
    return true;
  }
};

TEST_F(Casting, ParkedUnitsLandOnTimeOrWhenTheCasterDies) {
  BattleUnit& hero = ally();
  BattleUnit& first = foe({100, 0});
  BattleUnit& second = foe({200, 0});
  const SkillData rows(battle.config, battle.defineSkill({.target_number = 2}), 1, true);
  // Made straight from its class, under an empty name, so it needs no entry in the registry.
  Skill& banish = engine().skillFactory().createSkill(hero, rows, skillClass<Banish>(""));
  hero.skill_list.push_back(&banish);

  ASSERT_TRUE(start(banish));
  battle.tick(8);
  // After eight ticks the units are still held far away; two more bring them down 100 to the right
  // and 50 up from where they stood.
  EXPECT_GT(distance(first.position, hero.position), 500);
  battle.tick(2);
  EXPECT_LT(distance(first.position, battle.at({200, 50})), 3);

  ASSERT_TRUE(start(banish));
  battle.tick(2);
  hero.die();
  battle.tick();
  // The second unit was moved twice by (100, 50), from (200, 0) to (400, 100). The caster's death
  // lands it on the next tick, long before its second is up.
  EXPECT_LT(distance(second.position, battle.at({400, 100})), 5);
}

// Triggers.

using Triggers = SkillFixture;

TEST_F(Triggers, EachDeathKindHearsItsOwnDeaths) {
  BattleUnit& master = ally({-200, 0});
  BattleUnit& hero = ally();
  hero.master = &master;
  BattleUnit& summon = ally({0, 100}, {.type = UNIT_TYPE_LITTLE});
  summon.master = &hero;
  // The hero dies last, so that its skills can hear the other five deaths first. Its own death
  // then sets off SELF_DIE but is not counted as that of a friend: FRIEND_DIE stays at 2, for the
  // master and the summon.
  const UnitList dying{&master,
                       &summon,
                       &foe({100, 0}, {.race = 2}),
                       &foe({200, 0}, {.type = UNIT_TYPE_LITTLE}),
                       &foe({300, 0}, {.type = UNIT_TYPE_BOSS}),
                       &hero};
  const struct {
    TriggerType trigger;
    int race;
    int casts;
  } cases[] = {{SKL_TRIGGER_FRIEND_DIE, 0, 2}, {SKL_TRIGGER_FRIEND_HERO_DIE, 0, 1},   {SKL_TRIGGER_ENEMY_DIE, 0, 3},
               {SKL_TRIGGER_ENEMY_DIE, 2, 1},  {SKL_TRIGGER_ENEMY_HERO_DIE, 0, 2},    {SKL_TRIGGER_HERO_DIE, 0, 2},
               {SKL_TRIGGER_SUMMON_DIE, 0, 1}, {SKL_TRIGGER_SUMMON_FRIEND_DIE, 0, 1}, {SKL_TRIGGER_MASTER_DIE, 0, 1},
               {SKL_TRIGGER_SELF_DIE, 0, 1}};
  std::vector<Skill*> skills;
  for (const auto& one : cases) {
    skills.push_back(&learn(hero, {.trigger_type = one.trigger, .trigger_race = one.race, .target_strategy = CASTER}));
  }
  for (BattleUnit* unit : dying) unit->die();
  for (std::size_t i = 0; i < skills.size(); ++i) EXPECT_EQ(skills[i]->trigger_times, cases[i].casts) << "case " << i;
}

TEST_F(Triggers, ArrivalKindsTellHeroesSummonsAndSpellsApart) {
  battle.run(3);  // the lords have landed
  const auto on = [&](TriggerType trigger) {
    return battle.defineSkill({.trigger_type = trigger, .target_strategy = CASTER});
  };
  BattleUnit& hero =
      ally({}, {.skills = {on(SKL_TRIGGER_STAGE), on(SKL_TRIGGER_FRIEND_STAGE), on(SKL_TRIGGER_PLAYER_STAGE),
                           on(SKL_TRIGGER_UNIT_BORN), on(SKL_TRIGGER_PLAY_CARD)}});
  const auto add = [&](UnitType type, bool summoned) {
    engine().units().addUnit({.card = std::make_shared<UnitData>(battle.makeCard({.type = type})),
                              .position = battle.at({0, 150}),
                              .summoned = summoned});
  };
  foe();
  add(UNIT_TYPE_NORMAL, false);
  add(UNIT_TYPE_LITTLE, true);
  add(UNIT_TYPE_MAGIC, false);
  battle.run(3);
  std::vector<int> casts;
  // The five skills take slots 2 to 6 in the order in which the card lists them, so the first
  // count is for the hero's own arrival.
  for (int slot = 2; slot <= 6; ++slot) casts.push_back(hero.getSkillByIndex(slot)->trigger_times);
  EXPECT_THAT(casts, ElementsAre(1, 1, 3, 1, 2));
}

TEST_F(Triggers, TheSourceOfAnEventIsAlwaysAUnitOrNothing) {
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  const auto on = [&](BattleUnit& unit, TriggerType trigger) {
    return &learn(unit, {.trigger_type = trigger, .target_strategy = TRIGGER_SOURCE});
  };
  Skill* hurt = on(enemy, SKL_TRIGGER_HURT);
  Skill* will_hurt = on(enemy, SKL_TRIGGER_UNIT_WILL_HURT);
  Skill* hurting = on(hero, SKL_TRIGGER_UNIT_HURT_BY_SKILL);
  Skill* drawn = on(hero, SKL_TRIGGER_DRAW_CARD);
  ASSERT_TRUE(start(learn(hero, {.damage_value = FULL_ATTACK})));
  // The event carries a deck, not a unit. The skill still records a source, but with no unit in it
  // there is no target, and so no cast.
  engine().events().fireEvent(EVENT_DRAW_CARD, engine().getDeckData(CAMP_PLAYER));

  EXPECT_EQ(hurt->target, &hero);
  EXPECT_EQ(hurt->trigger_source->value, -100);
  EXPECT_EQ(will_hurt->target, &hero);
  EXPECT_EQ(hurting->target, &enemy);
  EXPECT_TRUE(drawn->trigger_source);
  EXPECT_EQ(drawn->trigger_times, 0);
}

// The tree casts these; an event handed to them, as a class may hand on one that it hears, sets nothing off.
TEST_F(Triggers, TheTreesOwnKindsIgnoreEvents) {
  BattleUnit& hero = ally();
  foe();
  // Full fury rules out that the FULLPOWER skill stays quiet just because the gauge is empty.
  // ATTACK serves as the counterpart that does answer the same call.
  hero.gauges.fillFury();
  for (const TriggerType trigger : {SKL_TRIGGER_CD, SKL_TRIGGER_FULLPOWER, SKL_TRIGGER_ATTACK}) {
    Skill& skill = learn(hero, {.trigger_type = trigger, .target_strategy = CASTER});
    skill.readygo({.unit = &hero});
    EXPECT_EQ(skill.trigger_times, trigger == SKL_TRIGGER_ATTACK ? 1 : 0) << static_cast<int>(trigger);
  }
}

TEST_F(Triggers, AnAutomaticUltimateAnswersHalfHealthOnceAndAPlayersWaitsForItsButton) {
  const int ultimate = battle.defineSkill({.trigger_type = SKL_TRIGGER_QTE, .target_strategy = CASTER});
  BattleUnit& rival = foe({100, 0}, {.skills = {ultimate}});
  BattleUnit& hero = ally({}, {.skills = {ultimate}});
  // Health goes from 1000 to 600, 400 and 200. The second blow crosses the half and sets the
  // rival's ultimate off; the third finds it below the half as well and must not repeat it.
  for (const double loss : {400, 200, 200}) {
    rival.takeDamage({.value = loss, .type = DAMAGE_TYPE_REAL, .attacker = &hero});
    hero.takeDamage({.value = loss, .type = DAMAGE_TYPE_REAL, .attacker = &rival});
  }
  EXPECT_EQ(rival.ultimate()->trigger_times, 1);
  EXPECT_EQ(hero.ultimate()->trigger_times, 0);
}

TEST_F(Triggers, AReactionWithPhasesWaitsInTheQueue) {
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  Skill& reaction = learn(hero, {.trigger_type = SKL_TRIGGER_ATTACK, .damage_value = {1, 2}}, {.actions = {"skill"}});
  ASSERT_TRUE(start(learn(hero, {.damage_value = FULL_ATTACK}, {.actions = {"attack"}})));
  // The hero is busy with its attack, so the reaction cannot play its phase yet. It comes later:
  // 100 from the attack and 200 from the reaction leave 700.
  EXPECT_EQ(reaction.trigger_times, 0);
  battle.run(3);
  EXPECT_EQ(enemy.health.hp(), 700);
}

TEST_F(Triggers, TwoCounterAttacksDoNotAnswerEachOtherForEver) {
  const SkillDataRow counter{
      .trigger_type = SKL_TRIGGER_HURT, .target_strategy = TRIGGER_SOURCE, .damage_value = FULL_ATTACK};
  BattleUnit& hero = ally({}, {.hp = 1e9});
  BattleUnit& enemy = foe({100, 0}, {.hp = 1e9});
  learn(hero, counter);
  learn(enemy, counter);
  ASSERT_TRUE(start(learn(hero, {.damage_value = FULL_ATTACK})));
  // The huge health keeps a death from ending the exchange, so something else has to stop it. At
  // 100 a blow, the bound allows fewer than twenty hits on the hero.
  EXPECT_GT(hero.health.hp(), 1e9 - 2000);
}

TEST_F(Triggers, ADeathWaitsForItsDeathSkillAndThenCompletes) {
  const struct {
    const char* name;
    std::vector<std::string> actions;
    int buff;
    double damage;
  } cases[] = {{"with a phase", {"skill"}, 0, 100},
               {"without", {}, 0, 100},
               {"stunned", {}, BUFF_STUN, 100},
               {"silenced", {"skill"}, BUFF_SILENCE, 0}};
  BattleUnit& enemy = foe();
  for (const auto& one : cases) {
    SCOPED_TRACE(one.name);
    BattleUnit& hero = ally();
    learn(hero, {.trigger_type = SKL_TRIGGER_SELF_DIE, .damage_value = FULL_ATTACK}, {.actions = one.actions});
    if (one.buff != 0) hero.createBuff(one.buff, 10);
    enemy.health.set(1000);
    hero.die();
    EXPECT_TRUE(battle.runUntil([&] { return hero.terminated; }, 4));
    EXPECT_EQ(1000 - enemy.health.hp(), one.damage);
    EXPECT_EQ(engine().units().getPeopleCount(CAMP_PLAYER), 0);
  }
}

TEST_F(Triggers, AnEmptyAliveSkillCheatsOneDeath) {
  BattleUnit& hero = ally();
  learn(hero, {.trigger_type = SKL_TRIGGER_SELF_DIE, .target_strategy = CASTER, .empty_alive = 1},
        {.actions = {"skill"}});
  hero.die();
  battle.run(3);
  EXPECT_TRUE(hero.isAlive());
  // The first death is called off and leaves one point of health. The skill works once, so the
  // second death goes through.
  EXPECT_EQ(hero.health.hp(), 1);
  hero.die();
  EXPECT_TRUE(battle.runUntil([&] { return hero.terminated; }, 4));
}

TEST_F(Triggers, AnAuraDoublesItsFriendsDeathSkills) {
  BattleUnit& enemy = foe();
  BattleUnit& keeper = ally({-200, 0});
  const int aura = defineBuff(
      {.is_aura = 1, .aura_affected_group = {BUFF_AURA_KIND_FRIEND}, .aura_type = AURA_TYPE_DOUBLE_DEATHWHISPER});
  ASSERT_TRUE(start(learn(keeper, giving(aura, -1000))));
  Skill& echo = learn(keeper, {.trigger_type = SKL_TRIGGER_DOUBLE_DEATH, .target_strategy = CASTER});
  BattleUnit& hero = ally();
  learn(hero, {.trigger_type = SKL_TRIGGER_SELF_DIE, .damage_value = FULL_ATTACK}, {.actions = {"skill"}});
  hero.die();
  battle.run(2);
  // The hero's single death skill strikes twice, 2 x 100, because it stands in the keeper's aura,
  // which has no range set. The doubling itself is an event too, and sets the keeper's own skill
  // off once.
  EXPECT_EQ(enemy.health.hp(), 800);
  EXPECT_EQ(echo.trigger_times, 1);
}

}  // namespace
}  // namespace tarvo::test
