/*
 * Follows battle units through their whole life: deploying, walking, fighting, carrying buffs and
 * skills, dying and being reborn. The tests set up a unit from a table row, move the battle on by
 * ticks of an eighth of a second and count the steps until something shows. Many of those counts
 * are one more than the plain division gives, because a duration ends when it is exceeded and not
 * when it is reached. The later tests deal with the time of buffs that are not updated in every
 * tick, and with the special kinds of unit: lord, crystal, tower, spell and robot.
 */
#include "base/log.h"
#include "battle/buff/buff_base.h"
#include "battle/core/buff_ids.h"
#include "battle/deck/deck_data.h"
#include "battle/physics/astar_proxy.h"
#include "battle/skill/skill.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/buff_rule.h"
#include "battle/unit/unit_kinds.h"
#include "config/tables/anim_duration.h"
#include "tests/battle/unit/unit_fixture.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;

// Round figures keep the sums below readable, such as half of a speed of 100.
constexpr PropertySet WALKER{.ad = 100, .hit = 100, .speed = 100, .hp = 1000};

class Units : public UnitFixture {
 protected:
  // Makes a skill that its caster casts on itself, so it needs no foe in reach. The target
  // strategy and both camps are overwritten here; other fields of the row passed in are kept.
  int defineCast(TriggerType trigger, SkillDataRow data = {}) {
    data.trigger_type = trigger;
    data.target_strategy = CASTER;
    data.target_camp = data.affected_camp = 1;
    return defineSkill(data, {.skill_type = SKL_TYPE_CARD_SKILL, .actions = {"skill"}});
  }

  // Asks whether the registry still lists the unit, which is not the same as its being alive: one
  // that is busy with its death skill stays listed after die().
  bool isListed(const BattleUnit& unit) { return std::ranges::count(engine().units().getAliveUnits(CAMP_BOTH), &unit); }
};

TEST_F(Units, ComeOnceTheirDeployTimeIsExceeded) {
  step();  // the lords come first
  // Listening starts after that step, so what is heard comes from the unit deployed next.
  listenTo(EVENT_UNIT_BORN, EVENT_UNIT_ADD, EVENT_UNIT_RELIVE, EVENT_QTE_START);
  BattleUnit& unit = deploy({.row = {.deploy_time = 1500}});
  // 1500 ms are 12 ticks, and the 13th is the first to exceed them.
  EXPECT_EQ(stepsUntil([&] { return unit.lifespan.deployed(); }), 13);
  EXPECT_THAT(heard, ElementsAre("EVENT_UNIT_BORN", "EVENT_UNIT_ADD", "EVENT_UNIT_RELIVE", "EVENT_QTE_START"));
}

TEST_F(Units, HaveTheirOwnRulesInTheArena) {
  params.mode = MODE_ARENA;
  const int replacement = defineCast(SKL_TRIGGER_ENERGY);
  BattleUnit& unit = deploy({.row = {.deploy_time = 1500,
                                     .skill_normal_id = defineAttack(),
                                     .skill_ult_id = defineCast(SKL_TRIGGER_CD),
                                     .arena_skill_id = replacement,
                                     .beg_energy = 10,
                                     .a_beg_energy = 40}});
  // The usual 1000 health is raised by a fifth. The row's arena skill and arena energy take the
  // place of its ultimate and its 10 energy, and the long deploy time is not waited for.
  EXPECT_EQ(unit.health.limit(), 1200);
  EXPECT_EQ(unit.ultimate()->id(), replacement);
  EXPECT_EQ(unit.gauges.energy(), 40);
  EXPECT_EQ(stepsUntil([&] { return unit.lifespan.deployed(); }), 2);
}

TEST_F(Units, CarryHealthAndEnergyThroughATrial) {
  params.mode = MODE_ARENA;
  params.is_trial_arena = true;
  const CardPtr card = cardOf({});
  card->variables.hp_ratio_realtime = 1;
  card->variables.energy_realtime = 35;
  const BattleUnit& unit = *engine().units().addUnit({.card = card, .summoned = true});
  // A stored ratio of 1 leaves 1 health out of 1000, so it does not mean full health. The limit
  // also lacks the arena's rise to 1200 seen in the test above.
  EXPECT_EQ(unit.health.hp(), 1);
  EXPECT_EQ(unit.health.limit(), 1000);
  EXPECT_EQ(unit.gauges.energy(), 35);
}

TEST_F(Units, AwakenByTheirCampsList) {
  const int awakened_attack = defineAttack(400);
  const int form = defineUnit({.scale = 20000, .skill_normal_id = awakened_attack});
  const UnitInfoRow row{.id = 700001, .type = UNIT_TYPE_BOSS, .skill_normal_id = defineAttack(), .awakened_id = form};
  // The list belongs to one camp and is filled before the unit spawns: the same row spawned for
  // the enemy stays as it was.
  engine().getDeckData(CAMP_PLAYER).addAwakenedHero(row.id);
  const BattleUnit& awakened = spawn({.row = row});
  // The row without a scale comes out at 1.25; the form's 20000 stands for 2, and 2 * 1.25 = 2.5.
  EXPECT_EQ(awakened.scale, 2.5);
  EXPECT_EQ(awakened.basic_skill->id(), awakened_attack);
  EXPECT_EQ(spawn({.row = row, .camp = CAMP_ENEMY}).scale, 1.25);
}

TEST_F(Units, RegenerateUpToTheirOriginalLimit) {
  BattleUnit& unit = spawn({.properties = {.hp = 1000, .hp_gain_rate = 30}});
  // Health once set above the limit must not raise the ceiling for regeneration: 950 goes to 980
  // on the ninth step, and the next gain stops at 1000 instead of 1010.
  unit.health.set(2000);
  unit.health.set(950);
  EXPECT_EQ(stepsUntil([&] { return unit.health.hp() == 980; }), 9);
  step(30);
  EXPECT_EQ(unit.health.hp(), 1000);
}

TEST_F(Units, WalkUpAndFightToTheDeath) {
  listenTo(EVENT_UNIT_DEAD_WITH_BUFF, EVENT_UNIT_DEAD, EVENT_STAGE_OUT, EVENT_KILL_UNIT);
  BattleUnit& fighter = spawn({.row = {.skill_normal_id = defineAttack()}, .properties = WALKER});
  BattleUnit& post = spawn({.properties = {.speed = 0, .hp = 250}, .camp = CAMP_ENEMY, .offset = {300, 150}});
  step(2);
  EXPECT_EQ(fighter.actionName(), "test_dummy_walk_up_right");
  stepsUntil([&] { return !isListed(post); });
  // The unit can still be read after it has left the list, and it remembers who killed it.
  EXPECT_EQ(post.killer, &fighter);
  // The order matters to listeners: the kill is announced last, when the dead unit has already
  // left the stage.
  EXPECT_THAT(heard, ElementsAre("EVENT_UNIT_DEAD_WITH_BUFF", "EVENT_UNIT_DEAD", "EVENT_STAGE_OUT", "EVENT_KILL_UNIT"));
}

TEST_F(Units, AtExactlyZeroDieOnlyWhenIdle) {
  BattleUnit& idle = spawn();
  BattleUnit& busy = spawn({.offset = {200, 100}});
  // Both units lose exactly the 1000 they have; the state is what separates them. The idle one
  // dies on the step, while the one in the middle of an attack is left with 1.
  busy.state = STATE_ATTACK;
  idle.addHp(-1000, DAMAGE_TYPE_REAL);
  busy.addHp(-1000, DAMAGE_TYPE_REAL);
  step();
  EXPECT_FALSE(idle.isAlive());
  EXPECT_EQ(busy.health.hp(), 1);
}

TEST_F(Units, DeathWaitsForTheDeathSkill) {
  BattleUnit& unit = spawn({.row = {.skill_id = {defineCast(SKL_TRIGGER_SELF_DIE)}}});
  unit.die();
  EXPECT_EQ(unit.state, STATE_DEAD_ATTACK);
  // The death skill's action lasts one second, or 8 ticks, and the unit leaves on the ninth.
  EXPECT_EQ(stepsUntil([&] { return !isListed(unit); }), 9);
}

TEST_F(Units, DeathDoesNotWaitForASkillThatIsGone) {
  const int whisper = defineCast(SKL_TRIGGER_SELF_DIE);
  BattleUnit& stripped = spawn({.row = {.skill_id = {whisper}}});
  BattleUnit& transformed = spawn({.row = {.skill_id = {whisper}}});
  // Two ways to lose a death skill: taken away by its id, or replaced along with the whole row.
  // Either way die() must take the unit off the list at once, without a step, or it would wait for
  // an action that never comes.
  stripped.removeSkillById(whisper);
  transformed.transform({.unit_id = defineUnit({})});
  for (BattleUnit* unit : {&stripped, &transformed}) {
    EXPECT_FALSE(unit->hasDeathWhisper());
    unit->die();
    EXPECT_FALSE(isListed(*unit));
  }
}

TEST_F(Units, HeroDeathsFeedEnergy) {
  const UnitInfoRow row{.skill_normal_id = defineAttack(),
                        .skill_ult_id = defineCast(SKL_TRIGGER_ENERGY),
                        .hurt_energy = 50,
                        .friend_die_energy = 7,
                        .kill_energy = 20};
  BattleUnit& victim = spawn({.row = row});
  BattleUnit& comrade = spawn({.row = row});
  BattleUnit& killer = spawn({.row = row, .camp = CAMP_ENEMY});
  killer.createBuff(defineMark("energy_recover", 5000), FOREVER);
  victim.addHp(-200, DAMAGE_TYPE_REAL, &killer);
  // A fifth of the health is lost, which gives a fifth of hurt_energy: 200 / 1000 * 50 = 10.
  EXPECT_EQ(victim.gauges.energy(), 10);
  victim.die(&killer);
  EXPECT_EQ(victim.gauges.energy(), 17) << "still listed among the living when they are fed";
  EXPECT_EQ(comrade.gauges.energy(), 7);
  // The mark adds half to the energy for the kill: 20 * 1.5 = 30.
  EXPECT_EQ(killer.gauges.energy(), 30);
}

TEST_F(Units, RebirthStartsAfreshButKeepsTheSkills) {
  BattleUnit& unit = spawn({.row = {.skill_normal_id = defineAttack(300)}});
  // The slot's address is kept to show that rebirth reuses the skill and does not build a new one.
  const SkillSlot* attack = unit.basic_skill;
  unit.extra_ad = 50;
  step();
  // A path is asked for before death so that the last check has one to find in the next life.
  unit.pathFinding(unit.phys_position + Vec2{0, -400});
  unit.die();
  step();
  // Registered after the first birth, so the handler sees the second one, with the count already
  // raised.
  engine().events().registerEvent(EVENT_UNIT_BORN, listener, [](BattleUnit& born) { EXPECT_EQ(born.born_times, 2); });
  engine().units().rebornUnit(unit);
  EXPECT_EQ(unit.health.hp(), 1000);
  EXPECT_EQ(unit.extra_ad, 0);
  EXPECT_EQ(unit.basic_skill, attack);
  EXPECT_EQ(unit.attack_range, 300);
  EXPECT_EQ(stepsUntil([&] { return unit.lifespan.deployed(); }), 5);
  unit.setPathDest();
  EXPECT_TRUE(unit.pathGoal()) << "along the path it took in its last life";
}

TEST_F(Units, TransformationKeepsHealthAndTakesTheNewRow) {
  BattleUnit& unit = spawn({.row = {.scale = 12500, .skill_normal_id = defineAttack()}});
  const int closed = defineCast(SKL_TRIGGER_CD);
  const int buff = defineBuff({});
  unit.health.set(400);
  // The row's second skill is not learned, so looking it up by id gives nothing. Scale and range
  // come from the new row, while the 400 health is carried over.
  unit.transform({defineUnit({.skill_normal_id = defineAttack(500), .skill_id = {0, closed}}), buff});
  EXPECT_EQ(unit.health.hp(), 400);
  EXPECT_EQ(unit.scale, 1);
  EXPECT_EQ(unit.attack_range, 500);
  EXPECT_FALSE(unit.getSkillById(closed));
  EXPECT_TRUE(unit.hasBuff(buff));
}

TEST_F(Units, CampChangeAndBlinkShakeOffAttackers) {
  BattleUnit& hunter = spawn();
  BattleUnit& prey = spawn({.camp = CAMP_ENEMY, .offset = {200, 100}});
  hunter.setTarget(&prey);
  engine().units().changeUnitCamp(prey, CAMP_PLAYER, true);
  // The hunter lets go by itself when the prey joins its camp; nothing here clears the target.
  EXPECT_FALSE(hunter.target);

  hunter.setTarget(&prey);
  int arrivals = 0;
  prey.blinkTo(&hunter, {.finish_handler = [&] { ++arrivals; }});
  EXPECT_FALSE(hunter.target);
  // A unit does not count as alive while it blinks. It is back on the sixth step, to the left of
  // the hunter, and the handler has run once.
  EXPECT_EQ(stepsUntil([&] { return prey.isAlive(); }), 6);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LT(prey.position.x, hunter.position.x);

  // A second blink this soon is ignored: had it begun, the unit would not count as alive.
  prey.blinkTo(&hunter);
  EXPECT_TRUE(prey.isAlive()) << "still cooling down";
}

TEST_F(Units, MostThreateningNeighbourIsTheNearestButTheTarget) {
  BattleUnit& unit = spawn({.properties = WALKER});
  BattleUnit& near = spawn({.camp = CAMP_ENEMY});
  BattleUnit& far = spawn({.camp = CAMP_ENEMY});
  // Whoever takes a target stops avoiding it, and so no longer counts it a neighbour.
  const int thoughtless = defineEffect("disableAI");
  for (BattleUnit* each : {&unit, &near, &far}) each->createBuff(thoughtless, FOREVER);
  AvoidanceSimulator& simulator = engine().physics().simulator();
  const Vec2 here = simulator.getAgentPosition(unit.rvo_index);
  // The two stand 50 and 56 away, close enough that both are neighbours and the order between them
  // is clear. They are placed in the simulator directly, as it is the one that finds neighbours.
  simulator.setAgentPosition(near.rvo_index, here + Vec2{50, 0});
  simulator.setAgentPosition(far.rvo_index, here + Vec2{0, -56});
  unit.walkTowards(here - Vec2{100, 0});  // one that stands still, touching nothing, looks for no neighbours
  step();
  EXPECT_EQ(unit.findMostThreateningAgentNo(), near.rvo_index);
  unit.target = &far;
  EXPECT_EQ(unit.findMostThreateningAgentNo(), near.rvo_index);
  // The target is passed over, so the answer falls to the next nearest. Having the farther one as
  // the target, as above, changes nothing.
  unit.target = &near;
  EXPECT_EQ(unit.findMostThreateningAgentNo(), far.rvo_index);
  unit.die();
  // A dead unit has no neighbours, and callers must expect the invalid index.
  EXPECT_EQ(unit.findMostThreateningAgentNo(), INVALID_RVO_INDEX);
}

TEST_F(Units, PushDecaysOverSixTicks) {
  BattleUnit& unit = spawn();
  unit.knockback({100, 0});
  std::vector<double> speeds;
  for (int tick = 0; tick < 7; ++tick) {
    step();
    speeds.push_back(unit.velocity.x);
  }
  // Each tick keeps two fifths of the last value, rounded: 16 gives 6.4 and so 6, then 6 gives 2.4
  // and so 2. The rounded value is what is carried on; unrounded, the fifth figure would be 2.56
  // and show as 3.
  EXPECT_THAT(speeds, ElementsAre(100, 40, 16, 6, 2, 1, 0));

  unit.createBuff(defineEffect("stable"), FOREVER);
  unit.knockback({100, 0});
  // A stable unit refuses the push when it is given, so no tick is needed to see it.
  EXPECT_EQ(unit.motion.push(), Vec2{});
}

// A unit standing still keeps the cell it stands in taken, also after another unit leaving it has freed it; one that
// has moved frees the cell it left.
TEST_F(Units, FollowTheirAgentsAndMarkThePathCellTheyStandIn) {
  BattleUnit& unit = spawn();
  AStarProxy& grid = engine().astar();
  step();
  const Vec2 first = unit.phys_position;
  EXPECT_EQ(grid.getCellWeight1(first), ASTAR_WEIGHT_UNIT);

  // Frees the cell by hand, as another unit leaving it would do.
  grid.setCellWeight1(first, ASTAR_WEIGHT_NORMAL);
  step();
  EXPECT_EQ(unit.phys_position, first);
  EXPECT_EQ(grid.getCellWeight1(first), ASTAR_WEIGHT_UNIT);

  // The fractions make the rounding visible, and the distance puts the unit in another cell; in
  // the same cell the checks on freed and taken ones would contradict each other.
  const Vec2 away = first + Vec2{400.4, -300.6};
  ASSERT_NE(grid.phyToTile(away), grid.phyToTile(first));
  engine().physics().simulator().setAgentPosition(unit.rvo_index, away);
  step();
  EXPECT_EQ(unit.phys_position, utils::vectorRound(away));
  // The screen position is worked out from the agent's exact place and rounded afterwards, not
  // from the rounded physical position.
  EXPECT_EQ(unit.position, utils::vectorRound(PhysicsLayer::getScreenPos(away)));
  EXPECT_EQ(grid.getCellWeight1(first), ASTAR_WEIGHT_NORMAL);
  EXPECT_EQ(grid.getCellWeight1(away), ASTAR_WEIGHT_UNIT);

  engine().physics().simulator().setAgentPosition(unit.rvo_index, first);
  step();
  EXPECT_EQ(unit.phys_position, first);
  EXPECT_EQ(grid.getCellWeight1(away), ASTAR_WEIGHT_NORMAL);
  EXPECT_EQ(grid.getCellWeight1(first), ASTAR_WEIGHT_UNIT);
}

TEST_F(Units, ActionEndsOnceItsDurationIsExceeded) {
  BattleUnit& unit = spawn();
  unit.state = STATE_ATTACK;
  unit.setAction({.word = "skill", .restart = true});
  EXPECT_EQ(stepsUntil([&] { return unit.state == STATE_IDLE; }), 9);
  // The tick that ends the skill action already counts for the idle one that follows, hence one
  // tick and not 0.
  EXPECT_EQ(unit.action.elapsed, 0.125);
}

// A clip that its puppet's row lists without a length is reported, and ends as one that the row lacks does.
TEST_F(Units, AClipWithoutALengthIsReportedAndStillEnds) {
  AnimDurationRow clips;
  clips.actions.add("idle", {.duration = 1});
  clips.actions.add("skill2");
  // This takes the place of the puppet's clip table, so it is done before the unit spawns.
  config.put(ANIM_DURATION_CONFIG, "test_dummy", clips);
  BattleUnit& unit = spawn();
  unit.state = STATE_ATTACK;
  const LogCapture logged;
  unit.setAction({.word = "skill2", .restart = true});
  EXPECT_TRUE(logged.contains("nil action duration in table AnimDuration puppetName -> test_dummy"));
  EXPECT_TRUE(logged.contains("nil action duration in table AnimDuration action_name -> skill2"));
  // Without a length the clip lasts half a second: 4 ticks reach it and the fifth exceeds it.
  EXPECT_EQ(stepsUntil([&] { return unit.state == STATE_IDLE; }), 5);
}

// Without a figure, as with one.
TEST_F(Units, ElectricHurtAndScaleRampRunByTicks) {
  BattleUnit& unit = spawn();
  // With its own decisions off, nothing but the hurt can change the unit's state.
  unit.createBuff(defineEffect("disableAI"), FOREVER);
  unit.hurt(true);
  EXPECT_TRUE(unit.hasBuff(BUFF_ELECTRIC_HURT));
  EXPECT_EQ(stepsUntil([&] { return unit.state == STATE_IDLE; }), 3);

  unit.startScaleAction(2, 0.5);
  step(2);
  // Half a second is 4 ticks, so after two the scale is halfway from 1 to 2. It then holds at 2
  // past the end of the ramp until it is told to end, which takes effect without a step.
  EXPECT_EQ(unit.getRunningScale(), 1.5);
  step(3);
  EXPECT_EQ(unit.getRunningScale(), 2);
  unit.endScaleAction();
  EXPECT_EQ(unit.getRunningScale(), 1);
}

TEST_F(Units, SpeedAndScaleFoldTheirBuffs) {
  BattleUnit& unit = spawn({.row = {.skill_normal_id = defineAttack()}, .properties = WALKER});
  unit.health.set(500);
  unit.offence.lost_hp_to_attack_speed_ratio = 1;
  EXPECT_DOUBLE_EQ(unit.getAttackSpeedFactor(), 1.8);

  unit.createBuff(defineBuff({.attack_speed = 10000, .scale = 30000}), FOREVER);
  unit.createBuff(defineBuff({.move_speed = -5000, .scale = 20000}), FOREVER);
  EXPECT_EQ(unit.getAttackSpeedFactor(), 2.5);
  // -5000 stands for minus a half: 100 * 0.5 = 50. The other buff leaves move speed alone.
  EXPECT_EQ(unit.getSpeed(), 50);
  EXPECT_EQ(unit.attack_range, 200);
}

TEST_F(Units, RepeatedBuffsFollowTheirRows) {
  struct Case {
    BuffDataRow row;
    std::size_t copies;
    double time;
    int stacks;
  };
  // With times 9, 6 and 4 given in turn, the rows differ in what remains. By default there are
  // three copies, and a count limit of 2 leaves two. With unique 1 the first copy stays as it was,
  // with 2 it takes the newest time, 4, and with 3 it keeps 9 and stacks up to three.
  for (const Case& test : {Case{{}, 3, 9, 1}, Case{{.count_limit = 2}, 2, 9, 1}, Case{{.unique = 1}, 1, 9, 1},
                           Case{{.unique = 2}, 1, 4, 1}, Case{{.unique = 3}, 1, 9, 3}}) {
    BattleUnit& unit = spawn();
    const int id = defineBuff(test.row);
    for (const double time : {9, 6, 4}) unit.createBuff(id, time);
    ASSERT_EQ(unit.buff_list.size(), test.copies);
    EXPECT_EQ(unit.buff_list[0]->timeLeft(), test.time);
    EXPECT_EQ(unit.buff_list[0]->buff_overlay, test.stacks);
    // One copy is removed whole, also when it holds three stacks, so the unique rows end up with
    // none.
    unit.removeBuffById(id, 1);
    EXPECT_EQ(unit.buff_list.size(), test.copies - 1);
  }
}

TEST_F(Units, ExpiringBuffDoesNotCostTheNextItsTick) {
  BattleUnit& unit = spawn();
  // A time of 0 is still allowed to stand until a tick takes it below 0, so this buff goes in the
  // first step. Taking it out of the list in the middle of the walk must not skip the one behind
  // it: 1 - 0.125 = 0.875.
  unit.createBuff(defineBuff({}), 0);
  const BuffBase* next = buffOf(unit.createBuff(defineBuff({}), 1));
  step();
  EXPECT_THAT(unit.buff_list, ElementsAre(next));
  EXPECT_EQ(next->timeLeft(), 0.875);
}

// One tick of a buff's count as the tick itself would make it: nothing once below 0, else one step less.
double countedOnce(double left, double dt) { return left < 0 ? left : left - dt; }

// A plain buff sleeps through the ticks in which it cannot run out. Read in every tick or never, and whatever the
// step (a tenth of a second is not exact, and tenths of it taken off a time can end just below 0), its time is that of
// a count in each tick to the bit, and it runs out in the tick in which that count goes below 0.
TEST_F(Units, ASleepingBuffCountsItsTimeAsEveryTickWould) {
  const int id = defineBuff({});
  for (const double seconds : {0.0, 0.3, 1.7, 2.0, 2.1, 3.3, 7.9, 61.1}) {
    BattleUnit& read = spawn();
    BattleUnit& unread = spawn({.offset = {0, 100}});
    // Reading the time might itself bring a sleeping buff up to date, so one buff is read on every
    // tick and its twin is never read.
    const BuffEntry* watched = read.createBuff(id, seconds);
    unread.createBuff(id, seconds);
    double left = seconds;
    for (int tick = 1; left >= 0; ++tick) {
      // The step changes from half a tick to a full one and then to a tenth of a second, so a buff
      // that planned its end from the first step would run out in the wrong tick.
      const double dt = tick <= 2 ? TICK_INTERVAL / 2 : tick <= 5 ? TICK_INTERVAL : 0.1;
      // The units are updated directly and not through the battle, as that is what lets the test
      // choose the step.
      for (BattleUnit* unit : {&read, &unread}) unit->update(dt);
      left = countedOnce(left, dt);
      const bool ends = left < 0;
      ASSERT_EQ(read.buff_list.empty(), ends) << seconds << " s, tick " << tick;
      ASSERT_EQ(unread.buff_list.empty(), ends) << seconds << " s, tick " << tick;
      // The entry is read only while it is still in the list.
      if (!ends) {
        ASSERT_EQ(watched->timeLeft(), left) << seconds << " s, tick " << tick;
      }
    }
    read.die();
    unread.die();
  }
}

// Sets the time of others in its own update, in the tick given.
class Renewing final : public BuffBase {
 public:
  // One buff to set anew: which, to what time, and what the update read from it just before.
  struct Order {
    BuffEntry* renewed;
    double seconds;
    double seen = 0;  // the time it found before renewing it
  };

  Renewing(const BuffRule& rule, BattleUnit& owner, int tick)
      : BuffBase(rule, {.owner = &owner}), renewing_tick_(tick) {
    // A buff that merely counts its time may sleep through ticks; this one has work to do in its
    // update and must be woken for every one.
    setCountsOnly(false);
  }
  void update(double dt) override {
    BuffBase::update(dt);
    // The count is raised before it is compared, so a tick of 3 means the third update.
    if (++ticks_ != renewing_tick_) return;
    for (Order& order : orders) {
      order.seen = order.renewed->timeLeft();
      order.renewed->setTimeLeft(order.seconds);
    }
  }

  // Filled in after construction, because the buff that stands behind this one in the list cannot
  // exist earlier.
  std::vector<Order> orders;

 private:
  int renewing_tick_;
  int ticks_ = 0;
};

// A buff whose time is set in a tick of its owner's list counts that tick if the list has not reached it yet, and
// reads as of the tick before until then; one that the tick has passed counts from the next tick.
TEST_F(Units, ABuffRenewedDuringItsOwnersTickCountsThatTickOnlyIfStillAhead) {
  BattleUnit& unit = spawn();
  const int id = defineBuff({});
  BuffEntry* passed = unit.createBuff(id, 5);
  // Declared before the buff that refers to it, so it is destroyed after it.
  const BuffRule rule(*config.read(BUFF_CONFIG, defineBuff({})));
  Renewing renewing(rule, unit, 3);
  unit.addBuff(&renewing);
  BuffEntry* ahead = unit.createBuff(id, 5);
  renewing.orders = {{passed, 2}, {ahead, 2}};

  step(3);
  // The passed buff has counted three ticks and reads 4.625. The one ahead has counted two and
  // reads 4.75, although the third is under way.
  EXPECT_EQ(renewing.orders[0].seen, 5 - 3 * TICK_INTERVAL);
  EXPECT_EQ(renewing.orders[1].seen, 5 - 2 * TICK_INTERVAL);
  EXPECT_EQ(passed->timeLeft(), 2);
  // The list reaches this buff after the renewal, so the third tick is taken off the new time:
  // 1.875.
  EXPECT_EQ(ahead->timeLeft(), 2 - TICK_INTERVAL);
  // 2 s are 16 ticks, and the count must go below 0.
  step(15);
  EXPECT_THAT(unit.buff_list, ElementsAre(passed, &renewing, ahead));
  // The buff ahead has counted 16 ticks and stands at exactly 0, so this step ends it. The passed
  // one is a tick behind and goes on the next.
  step();
  EXPECT_THAT(unit.buff_list, ElementsAre(passed, &renewing));
  EXPECT_EQ(passed->timeLeft(), 0);
  step();
  EXPECT_THAT(unit.buff_list, ElementsAre(&renewing));
  // The renewing buff is a local of this test, so the unit must let go of it before it is
  // destroyed.
  unit.removeAllBuffs();
}

TEST_F(Units, QueuedSkillWaitsUntilTheUnitIsFree) {
  BattleUnit& unit = spawn({.row = {.skill_id = {defineCast(SKL_TRIGGER_ATK_CRIT)}}});
  unit.state = STATE_ATTACK;
  unit.setAction({.word = "attack", .restart = true});
  // The unit is in the middle of its attack, so the skill is queued. It is cast on the ninth step,
  // the one that ends the one-second action, and leaves the queue.
  skillOf(unit.skill_list[0])->castOrQueue();
  EXPECT_EQ(stepsUntil([&] { return unit.skill_list[0]->trigger_times == 1; }), 9);
  EXPECT_TRUE(unit.skill_queue.empty());
}

TEST_F(Units, LordThrowsItsOwnCampsCardsAndTakesNoBuffs) {
  BattleUnit& lord = spawn({.row = {.type = UNIT_TYPE_BASE, .skill_normal_id = defineCast(SKL_TRIGGER_PASSVIE)}});
  lord.createBuff(defineEffect("stun"), FOREVER);
  EXPECT_EQ(lord.buff_list.size(), 1u);

  // The event carries the unit played, and its camp decides: an enemy's card leaves the lord's
  // count at 0, one of its own camp raises it to 1.
  engine().events().fireEvent(EVENT_PLAY_CARD, spawn({.camp = CAMP_ENEMY}));
  EXPECT_EQ(lord.basic_skill->trigger_times, 0);
  engine().events().fireEvent(EVENT_PLAY_CARD, spawn());
  EXPECT_EQ(lord.basic_skill->trigger_times, 1);
}

TEST_F(Units, CrystalRaisesTheAlarmForHalfASecond) {
  BattleUnit& crystal = spawn({.row = {.id = 1, .type = UNIT_TYPE_BASE}});
  crystal.hurt(false);
  step(2);
  // The second hurt starts the half second again. Counted from the first, the alarm would be over
  // two steps sooner than the four found here.
  crystal.hurt(false);
  EXPECT_EQ(stepsUntil([&] { return !engine().getBattleRect(CAMP_PLAYER).being_attacked; }), 4);
}

TEST_F(Units, TowerSweepsUntilItAims) {
  // The cast to a reference throws if the row's class name did not produce a tower of this kind,
  // so the test cannot go on with another unit.
  auto& tower = dynamic_cast<TowerUnitDirection16&>(spawn({.row = {.unit_class = "TowerUnitDirection16"}}));
  const double start = tower.std_degree;
  EXPECT_EQ(stepsUntil([&] { return tower.relaxing(); }), 13);
  step(3);
  // The sweep turns the tower by 6 degrees a step: 3 * 6 = 18.
  EXPECT_EQ(tower.std_degree, start - 18);

  tower.checkTargetDirection(&spawn({.offset = {-200, 0}}));
  EXPECT_EQ(tower.direction, LEFT);
  // With 16 directions, 8 steps are half a turn. Aiming also stops the sweep, which comes back on
  // the 17th step, once two seconds are exceeded.
  EXPECT_EQ(tower.facingStep(), 8);
  EXPECT_EQ(stepsUntil([&] { return tower.relaxing(); }), 17);
}

TEST_F(Units, SpellIsCastOnceAtTheEndOfItsDeployTime) {
  const int blast = defineSkill({.trigger_type = SKL_TRIGGER_SELF_DIE, .damage_value = {1, 1}});
  const BattleUnit& foe = spawn({.camp = CAMP_ENEMY});
  const BattleUnit& spell = deploy({.row = {.type = UNIT_TYPE_MAGIC, .deploy_time = 500, .skill_normal_id = blast}});
  // A spell is not among the living units, so walks over them do not meet it.
  EXPECT_FALSE(isListed(spell));
  EXPECT_EQ(stepsUntil([&] { return foe.health.hp() < 1000; }), 5);
  step(20);
  // The long wait shows that the blast of 100 is not repeated after the fifth step, when the 500
  // ms were exceeded.
  EXPECT_EQ(foe.health.hp(), 900);
}

TEST_F(Units, OverloadedRobotGainsNoEnergy) {
  auto& robot = dynamic_cast<RobotUnit&>(spawn({.row = {.unit_class = "RobotUnit"}}));
  robot.addEnergy(10);
  robot.gauges.setOverloaded(true);
  // Dropped because of the flag alone; the same call gained 10 two lines above.
  robot.addEnergy(10);
  EXPECT_EQ(robot.gauges.energy(), 10);
}

}  // namespace
}  // namespace tarvo::test
