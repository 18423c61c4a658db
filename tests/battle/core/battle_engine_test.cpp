/*
 * Plays small battles through TestBattle, or through a bare BattleEngine, and checks the engine's
 * clock, freezes and ending, the ids and reach of entities, and the lists and counts of the unit
 * registry. Time moves only when a test asks for it: tick() takes a number of ticks and run()
 * takes seconds, with eight ticks to the second. SkillHighlights has two casts compete for the
 * freeze that a highlight brings. Registry deploys cards straight into the registry and follows
 * them through limits, freezes, changes of camp, death and rebirth.
 */
#include <gmock/gmock.h>

#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/match/player_input.h"
#include "battle/unit/battle_statistics.h"
#include "battle/unit/entity.h"
#include "tests/support/battle/test_battle.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Results go into a vector, so a second hand-over would show as a second element instead of
// overwriting the first.
struct Watcher : BattleObserver, Owner {
  void setGameOver(bool win, double) override { results.push_back(win); }

  std::vector<bool> results;
};

TEST(BattleEngine, RunsAtMostOneTickPerUpdateOnceTheCountdownIsOver) {
  TestBattle battle;
  BattleEngine engine(battle.config, battleMap(), battle.params);
  // Before start() an update makes no tick, however long it is.
  engine.update(1);
  engine.start(0.2);
  // Each pair is a frame's length and the ticks made so far; a tick lasts 0.125. The first 0.01
  // after the countdown ticks at once. The 0.3 frame is longer than two ticks but makes one, and
  // the 0.01 after it makes none: the surplus is dropped, not caught up later.
  const std::pair<double, int> frames[]{{0.2, 0}, {0.01, 1}, {0.05, 1}, {0.3, 2}, {0.01, 2}, {0.125, 3}, {0.125, 4}};
  for (const auto& [dt, ticks] : frames) {
    engine.update(dt);
    EXPECT_EQ(engine.ticks(), ticks) << dt;
  }
}

TEST(BattleEngine, FrozenTicksPassNoBattleTime) {
  TestBattle battle;
  BattleEngine& engine = battle.engine();
  engine.freeze(2);
  // The shorter freeze does not cut the longer one: 2 seconds are 16 ticks, and the battle is
  // still frozen after the 16th.
  engine.freeze(1);
  battle.tick(16);
  EXPECT_TRUE(engine.frozen());
  battle.tick();
  EXPECT_FALSE(engine.frozen());
  // Seventeen ticks have run and the limit is still whole, so the tick that lifts the freeze
  // passes no time either.
  EXPECT_EQ(engine.timeLimit(), 300);

  engine.freeze(1);
  // Without a length the freeze outlasts the 1 second asked for just before and holds until
  // unfreeze().
  engine.freeze();
  battle.run(10);
  EXPECT_TRUE(engine.frozen());
  engine.unfreeze();
  battle.tick();
  EXPECT_EQ(engine.timeElapsed(), TICK_INTERVAL);
}

TEST(BattleEngine, HandsOverOneResultAndStops) {
  Watcher watcher;
  TestBattle battle;
  BattleEngine& engine = battle.engine();
  engine.initViews(watcher);
  const BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0});
  // The fallen base decides the battle in the first of the five ticks. The other four are not
  // counted, and lose() after the result neither changes it nor tells the observer again.
  engine.units().firstBase(CAMP_ENEMY)->die();
  battle.tick(5);
  engine.lose();
  EXPECT_THAT(watcher.results, ElementsAre(true));
  EXPECT_EQ(engine.ticks(), 1);
  EXPECT_EQ(hero.state, STATE_GAME_OVER);
}

TEST(BattleEngine, TimeRunningOutIsALoss) {
  TestBattle battle;
  // More time is asked for than the battle has: it stops at 300 seconds, which at 8 ticks each
  // make 2400.
  battle.run(400);
  EXPECT_EQ(battle.engine().ticks(), 2400);
  EXPECT_FALSE(battle.engine().result()->win);
  EXPECT_EQ(battle.engine().result()->reason, BattleResult::TIME_UP);
}

TEST(BattleEngine, MirrorsOneBaseOntoTheOther) {
  TestBattle battle;
  const BattleEngine& engine = battle.engine();
  const Vec2 ours = engine.units().firstBase(CAMP_PLAYER)->position;
  const Vec2 theirs = engine.units().firstBase(CAMP_ENEMY)->position;
  EXPECT_LT(distance(engine.getMirrorPosition(ours), theirs), 1);
  EXPECT_LT(distance(engine.getScreenMirrorPosition(ours), theirs), 1);
}

TEST(Entity, TakesIdsInOrderAndReachesHalfwayIntoTheOther) {
  TestBattle battle;
  BattleEngine& engine = battle.engine();
  Entity shot(engine, CAMP_PLAYER);
  const Entity named(engine, CAMP_PLAYER, "named", 700);
  Entity target(engine, CAMP_ENEMY);
  EXPECT_EQ(named.entity_id, 700);
  // An id given by hand uses up none of the automatic ones, so target follows directly on shot.
  EXPECT_EQ(target.entity_id, shot.entity_id + 1);

  shot.radius = 20;
  target.radius = 40;
  // An entity reaches its own radius plus half the other's, bound included: shot reaches 20 + 40 /
  // 2 = 40 and target 40 + 20 / 2 = 50. The check is therefore not symmetric, and at 41 and 50
  // only target hits.
  for (const auto& [x, shot_hits, target_hits] :
       {std::tuple{40.0, true, true}, {41.0, false, true}, {50.0, false, true}, {51.0, false, false}}) {
    target.phys_position = {x, 0};
    EXPECT_EQ(shot.checkCollideWith(target), shot_hits) << x;
    EXPECT_EQ(target.checkCollideWith(shot), target_hits) << x;
  }
}

class SkillHighlights : public testing::Test {
 protected:
  // The members below are initialised before this body runs, so both casters already stand when
  // the enemy joins.
  SkillHighlights() {
    battle.addUnit(CAMP_ENEMY, {150, 0});
    battle.tick();
  }

  int defineHighlighted() {
    const int id = battle.defineSkill({.damage_value = {1, 1}}, {.actions = {"skill"}});
    // This is a copy of the row, so the change counts only once it is put back.
    CardSkillRow highlighted = *battle.config.read(SKILL_INFO_CONFIG, id);
    highlighted.no_highlight = 0;
    battle.config.put(SKILL_INFO_CONFIG, highlighted);
    return id;
  }

  // Both casts come before the next tick, so one highlight has to wait for the other. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void castBoth() {
    ASSERT_TRUE(castManualSkill(*skillOf(first.ultimate())));
    ASSERT_TRUE(castManualSkill(*skillOf(second.ultimate())));
  }

  // The order of declaration matters: blast is defined in battle, and both units carry blast.
  TestBattle battle;
  const int blast = defineHighlighted();
  BattleUnit& first = battle.addUnit(CAMP_PLAYER, {0, 0}, {.skills = {blast}});
  BattleUnit& second = battle.addUnit(CAMP_PLAYER, {0, 80}, {.skills = {blast}});
};

TEST_F(SkillHighlights, StartOneAfterTheOther) {
  castBoth();
  battle.tick();
  EXPECT_TRUE(battle.engine().frozen());
  // The caster whose highlight is running stays free while the other is frozen; within 3 seconds
  // the two must swap.
  EXPECT_FALSE(first.frozen_model);
  EXPECT_TRUE(second.frozen_model);
  EXPECT_TRUE(battle.runUntil([&] { return first.frozen_model && !second.frozen_model; }, 3));
}

TEST_F(SkillHighlights, LeaveOutACastThatEndedWhileItWaited) {
  castBoth();
  battle.tick();
  second.die();
  ASSERT_TRUE(battle.runUntil([&] { return !battle.engine().frozen(); }, 3));
  // Here runUntil() has to run out of time: 2 seconds pass without another freeze.
  EXPECT_FALSE(battle.runUntil([&] { return battle.engine().frozen(); }, 2))
      << "the dead caster's highlight froze the battle";
}

// Each highlight begins in a tick whose physics step still runs, and the next one may begin as soon as the last has
// ended: a frozen unit's agent must wait for it all the same.
TEST_F(SkillHighlights, HoldTheAgentsOfFrozenUnits) {
  BattleUnit& walker = battle.addUnit(CAMP_PLAYER, {-400, 0}, {.fights = true});
  battle.tick(4);
  castBoth();
  // Taken once, before either freeze, so the agent may not take a step between the two freezes
  // either.
  const Vec2 held = walker.getRvoPosition();
  int freezes = 0;
  // A freeze is counted when a frozen tick follows an unfrozen one, and the loop ends only after
  // the second is over. The continue below still updates was_frozen.
  for (bool was_frozen = false; freezes < 2 || was_frozen; was_frozen = battle.engine().frozen()) {
    battle.tick();
    if (!battle.engine().frozen()) continue;
    if (!was_frozen) ++freezes;
    ASSERT_EQ(walker.getRvoPosition(), held) << "in freeze " << freezes << " at tick " << battle.engine().ticks();
  }
  battle.tick(4);
  EXPECT_GT(distance(walker.getRvoPosition(), held), 10) << "it walks on after the thaw";
}

class Registry : public testing::Test {
 protected:
  // Returns null when the unit is not placed at once, whether the limit refused it or a freeze
  // queued it.
  BattleUnit* play(Camp camp, const UnitSpec& spec = {}, bool summoned = false) {
    const CardPtr card = std::make_shared<UnitData>(battle.makeCard(spec));
    return units().addUnit({.card = card, .camp = camp, .position = battle.at({}), .summoned = summoned});
  }
  UnitRegistry& units() { return battle.engine().units(); }

  TestBattle battle;
  Owner listener;
};

TEST_F(Registry, LimitsThePlayersPeopleOnly) {
  int overflows = 0;
  battle.engine().events().registerEvent(EVENT_PEOPLE_OVERFLOW, listener, [&] { ++overflows; });
  for (int count = 0; count < 5; ++count) ASSERT_TRUE(play(CAMP_PLAYER) && play(CAMP_ENEMY));
  EXPECT_FALSE(play(CAMP_PLAYER));
  EXPECT_TRUE(play(CAMP_PLAYER, {.type = UNIT_TYPE_LITTLE}));
  EXPECT_TRUE(play(CAMP_PLAYER, {}, true));
  EXPECT_TRUE(play(CAMP_ENEMY));
  EXPECT_EQ(overflows, 1);
  // Five deployments and the summoned unit make 6. The little one is not counted, and the limit of
  // five holds back neither of these two.
  EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 6);
}

TEST_F(Registry, QueuesDeploymentsDuringAFreezeButNotSummons) {
  battle.engine().freeze();
  EXPECT_FALSE(play(CAMP_PLAYER));
  EXPECT_TRUE(play(CAMP_PLAYER, {}, true)->frozen_model);
  battle.tick(3);
  EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 1);
  battle.engine().unfreeze();
  battle.tick();
  EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 2);
}

TEST_F(Registry, AQueuedDeploymentMeetsTheLimitWhenItsTurnComes) {
  int overflows = 0;
  battle.engine().events().registerEvent(EVENT_PEOPLE_OVERFLOW, listener, [&] { ++overflows; });
  for (int count = 0; count < 4; ++count) ASSERT_TRUE(play(CAMP_PLAYER));
  battle.engine().freeze();
  EXPECT_FALSE(play(CAMP_PLAYER));
  EXPECT_TRUE(play(CAMP_PLAYER, {}, true));
  // The limit is checked when a queued unit is placed, not when it is queued. By then the summoned
  // unit has taken the fifth place, so the deployment is refused after the thaw.
  EXPECT_EQ(overflows, 0);
  battle.engine().unfreeze();
  battle.tick();
  EXPECT_EQ(overflows, 1);
  EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 5);
}

TEST_F(Registry, ASpellIsInNoAliveList) {
  const BattleUnit* spell = play(CAMP_PLAYER, {.type = UNIT_TYPE_MAGIC});
  EXPECT_THAT(units().magicList(), ElementsAre(spell));
  // What the counts still find are the bases, one for each camp.
  EXPECT_EQ(units().aliveCount(CAMP_PLAYER), 1);
  EXPECT_EQ(units().getAliveUnits(CAMP_BOTH).size(), 2);
}

TEST_F(Registry, AUnitThatDiesCharmedLeavesEveryListAndItsOwnCampsCount) {
  BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0});
  // With true the unit joins the enemy's lists but still counts among its own camp's people.
  units().changeUnitCamp(hero, CAMP_ENEMY, true);
  EXPECT_THAT(units().getAliveHeroUnits(CAMP_ENEMY), ElementsAre(&hero));
  EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 1);

  hero.die();
  units().changeUnitCamp(hero, CAMP_PLAYER, true);  // the charm wears off the corpse
  // The change of camp must neither list the dead unit again nor touch a count that its death has
  // already lowered.
  for (const Camp camp : CAMPS) {
    EXPECT_THAT(units().getAliveHeroUnits(camp), IsEmpty());
    EXPECT_EQ(units().getPeopleCount(camp), 0);
  }
}

TEST_F(Registry, AConversionMovesTheCount) {
  BattleUnit& hero = battle.addUnit(CAMP_ENEMY, {0, 0});
  // With false the count goes along with the unit, so its death is later taken from the new camp.
  units().changeUnitCamp(hero, CAMP_PLAYER, false);
  EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 1);
  EXPECT_EQ(units().getPeopleCount(CAMP_ENEMY), 0);
  hero.die();
  EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 0);
}

TEST_F(Registry, RebirthListsAUnitOnceWhetherOrNotItWasBuried) {
  BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0});
  // Death alone does not fill deadUnitList(), a tick does: with 0 ticks the unit is reborn before
  // it gets there, with 2 it has to be taken out again. The second rebornUnit() must not list or
  // count it twice.
  for (const int ticks_dead : {0, 2}) {
    hero.die();
    battle.tick(ticks_dead);
    EXPECT_EQ(units().deadUnitList().size(), ticks_dead > 0 ? 1 : 0);
    units().rebornUnit(hero);
    units().rebornUnit(hero);
    battle.run(1);
    EXPECT_TRUE(hero.isAlive() && hero.lifespan.deployed());
    EXPECT_THAT(units().deadUnitList(), IsEmpty());
    EXPECT_EQ(std::ranges::count(units().unitList(), &hero), 1);
    EXPECT_EQ(units().getPeopleCount(CAMP_PLAYER), 1);
  }
}

TEST_F(Registry, MatchesByTargetType) {
  BattleUnit& hero = battle.addUnit(CAMP_ENEMY, {0, 0});
  BattleUnit& boss = battle.addUnit(CAMP_ENEMY, {100, 0}, {.type = UNIT_TYPE_BOSS});
  BattleUnit& little = battle.addUnit(CAMP_ENEMY, {200, 0}, {.type = UNIT_TYPE_LITTLE});
  BattleUnit* base = units().firstBase(CAMP_ENEMY);
  EXPECT_THAT(units().getAliveHeroUnits(CAMP_ENEMY), ElementsAre(&hero, &boss));
  // The negative types here leave out the boss: this call gives the hero alone, where the default
  // one above gives both. Type 0 leaves out nobody, not even the base.
  EXPECT_THAT(units().getAliveHeroUnits(CAMP_BOTH, -SKL_TARGET_TYPE_HERO), ElementsAre(&hero));
  EXPECT_THAT(units().getAliveHeroUnits(CAMP_ENEMY, SKL_TARGET_TYPE_LITTLE), ElementsAre(&little));
  EXPECT_THAT(units().getAliveHeroUnits(CAMP_ENEMY, -SKL_TARGET_TYPE_HERO_AND_LITTLE),
              ElementsAre(base, &hero, &little));
  EXPECT_THAT(units().getAliveHeroUnits(CAMP_ENEMY, 0), ElementsAre(base, &hero, &boss, &little));
}

TEST_F(Registry, KillsInQuickSuccessionMakeARun) {
  std::vector<int> runs;
  battle.engine().events().registerEvent(EVENT_MULTI_KILL, listener,
                                         [&](const MultiKillEvent& kill) { runs.push_back(kill.kill_count); });
  BattleUnit& hero = battle.addUnit(CAMP_PLAYER, {0, 0});
  // Only the hero's kills make a run; the base's kill in each round neither adds to it nor breaks
  // it. The first kill reports nothing, the next two come in time and report 2 and 3, a pause of
  // the full MULTI_KILL_TIME starts over, and the last kill reports 2.
  for (const double pause : {0.0, MULTI_KILL_TIME - 1, MULTI_KILL_TIME - 1, MULTI_KILL_TIME, 1.0}) {
    battle.run(pause);
    battle.addUnit(CAMP_ENEMY, {200, 0}).die(&hero);
    battle.addUnit(CAMP_ENEMY, {200, 0}).die(units().firstBase(CAMP_PLAYER));
  }
  EXPECT_THAT(runs, ElementsAre(2, 3, 2));
}

}  // namespace
}  // namespace tarvo::test
