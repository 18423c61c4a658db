/*
 * Checks how buffs and auras change a unit's values, health, state and looks, and that their end
 * takes back what they did. A test gives a buff straight through createBuff, with its time in
 * seconds, or through a skill of `hero` with `cast`, with its time in milliseconds, then steps the
 * battle and reads the unit. A negative time stands for no end. Some buffs are rows made on the
 * spot with defineBuff, others are shipped rows picked by number, so a change to the shipped table
 * can move the expected figures. Effects, popups and cues are read from `scene` after show().
 */
#include <set>

#include "battle/buff/buff_classes.h"
#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {
namespace {

using enum ControlEffect;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Puts one player unit on the field before a test body begins, so `hero` counts among its camp's
// people and as a friend of allies added later. Each call of `cast` teaches it one more skill; the
// earlier ones stay.
class Buffs : public SkillFixture {
 protected:
  // Gives the buff through a skill of `hero`, to itself unless the row aims elsewhere.
  Skill& cast(int buff_id, int ms, const SkillDataRow& row = {.target_strategy = CASTER},
              const CardSkillRow& info = {}) {
    Skill& skill = learn(hero, giving(buff_id, ms, row), info);
    skill.selectTarget();
    // Attaching the buff at the action point by hand skips the cast itself: no phase has to play
    // and the buff is there when the call returns. The target must be selected first, because that
    // is where the buff goes.
    skill.attachBuff(BUFF_PERFOM_POINT_ACTION);
    return skill;
  }

  BattleUnit& hero = ally();
};

TEST_F(Buffs, EveryShippedRowNamesAClassThatExists) {
  std::set<std::string_view> classes;
  for (const BuffDataRow& row : battle.config.rows(BUFF_CONFIG)) {
    if (row.buff_class.empty()) continue;
    EXPECT_NE(findBuffClass(row.buff_class), nullptr) << row.id;
    classes.insert(row.buff_class);
  }
  // Pins the number of distinct class names in use, so shipping a row with a new class, or
  // dropping the last row of one, means changing this figure too.
  EXPECT_EQ(classes.size(), 19u);
}

TEST_F(Buffs, EveryShippedRowCanBeGivenWithoutASkill) {
  foe();
  for (const BuffDataRow& row : battle.config.rows(BUFF_CONFIG)) {
    BattleUnit& unit = ally({0, 100});
    // No skill stands behind the buff here, so a class that takes values from its skill must cope
    // without one. Six ticks outlast the half second, after which the list must be empty and a
    // changed camp restored. The unit then dies so that it does not stay on for the next row.
    unit.createBuff(row.id, 0.5);
    battle.tick(6);
    EXPECT_THAT(unit.buff_list, IsEmpty()) << row.id;
    EXPECT_EQ(unit.camp, CAMP_PLAYER) << row.id;
    unit.die();
  }
}

// Unseen, a plain buff only counts its time; seen, it is updated in full. Both end it in the same tick.
TEST_F(Buffs, ATimedBuffEndsInTheSameTickWhetherTheBattleIsDrawnOrNot) {
  const int buff_id = defineBuff({}, {{PROP_AD, {1, 10}}});
  for (const bool drawn : {false, true}) {
    if (drawn) show();
    BattleUnit& unit = ally();
    unit.createBuff(buff_id, 0.5);
    int ticks = 0;
    while (!unit.buff_list.empty() && ticks < 20) {
      battle.tick();
      ++ticks;
    }
    // Half a second is four steps of an eighth, and the buff goes one tick later, on the fifth.
    // The same extra tick makes a buff of one second end on the ninth in the tests below.
    EXPECT_EQ(ticks, 5) << drawn;
    unit.die();
  }
}

TEST_F(Buffs, SharesCompoundAndAlwaysMoveAPoint) {
  // A property is given as a mode and a value: mode 1 adds the value, mode 2 takes it as a share
  // in ten-thousandths. Layers of one buff add up, while separate buffs multiply: 100 attack
  // becomes 150 by the 5000, then 180 by two layers of 1000, that is 150 x 1.2 and not 150 x 1.1 x
  // 1.1.
  hero.createBuff(defineBuff({}, {{PROP_AD, {2, 5000}}, {PROP_AP, {2, -30}}, {PROP_ARM, {2, -30}}}), FOREVER);
  hero.createBuff(defineBuff({}, {{PROP_AD, {2, 1000}}, {PROP_ARMP, {1, 2.5}}}), FOREVER, 2);
  const PropertySet props = hero.getBaseProperty();
  EXPECT_EQ(props.ad, 180);
  // A share of 30 is 0.3%, too little to show on 100, yet ap drops by a whole point to 99.
  EXPECT_EQ(props.ap, 99);
  EXPECT_EQ(props.arm, 1);
  EXPECT_EQ(props.armp, 5);
}

TEST_F(Buffs, ValuesGrowWithTheSkillsLevel) {
  SkillDataRow row =
      giving(defineBuff({.move_speed = -5000, .scale = 15000}, {{PROP_AD, {1, 10}}, {PROP_HP, {1, 100}}}), 1000);
  // Growth is added once for each level above the first: at level 3 that is 2 x 5 = 10, so attack
  // gains 10 + 10 and health 100 + 10. Speed and scale do not grow; they stay at exactly half and
  // one and a half.
  row.buff_grow = {5};
  ASSERT_TRUE(start(learn(hero, row, {}, 3)));
  EXPECT_EQ(hero.getBaseProperty().ad, 120);
  EXPECT_EQ(hero.health.limit(), 1110);
  EXPECT_EQ(hero.getMoveSpeedFactor(), 0.5);
  EXPECT_EQ(hero.getCurrentScale(), 1.5);
  battle.tick(9);
  EXPECT_EQ(hero.getCurrentScale(), 1);
}

TEST_F(Buffs, HealthChangesEveryQuarterSecondFromTheFirstUpdateToTheLast) {
  hero.createBuff(defineBuff({}, {{PROP_HP_GAIN_RATE, {1, -2}}}), 0.5);
  // With a step of an eighth of a second, a quarter is two ticks, which gives pulses on ticks 1, 3
  // and 5, the last one on the tick that ends the buff. Three pulses cost three points.
  EXPECT_THAT(changeTicks(hero.health, 7), ElementsAre(1, 3, 5));
  EXPECT_EQ(hero.health.hp(), 997);

  BattleUnit& boss = foe({100, 0}, {.type = UNIT_TYPE_BOSS});
  const int plague = defineBuff({}, {{PROP_HP_GAIN_RATE, {2, -4000}}});
  // A time of zero still leaves room for the first update, hence exactly one pulse: 40% a second
  // over a quarter second is 100 of 1000, taking the hero from 997 to 897. The boss loses nothing
  // to a loss given as a share.
  boss.createBuff(plague, 0);
  hero.createBuff(plague, 0);
  battle.tick(3);
  EXPECT_EQ(boss.health.hp(), boss.health.limit());
  EXPECT_EQ(hero.health.hp(), 897);
}

TEST_F(Buffs, AStunHoldsUntilItsLastBuffEndsWhetherOrNotItIsShown) {
  int ended = 0;
  engine().events().registerEvent(EVENT_UNIT_SILENCE_END, listener, [&] { ++ended; });
  // Both buffs bring STUN. After four ticks the shorter one has gone and taken FROZEN with it, but
  // the stun must stand and its end event must not fire until the second buff ends as well.
  hero.createBuff(control("frozen"), 0.25);
  hero.createBuff(BUFF_STUN, 1);
  battle.tick(4);
  EXPECT_TRUE(hero.has(STUN) && hero.has(DISARM) && hero.has(DISABLE_AI) && hero.actor_freezed);
  EXPECT_FALSE(hero.has(FROZEN));
  EXPECT_EQ(ended, 0);
  battle.tick(5);
  EXPECT_FALSE(hero.has(STUN) || hero.has(IMMOBLILIZE) || hero.actor_freezed);
  EXPECT_EQ(ended, 1);
}

TEST_F(Buffs, WhatWasRefusedOrPurgedIsNotTakenBackFromOthers) {
  for (const char* guard : {"invulnerable", "uncontrollable"}) {
    hero.removeAllBuffs();
    BuffBase* before = buffOf(hero.createBuff(BUFF_STUN, 10));
    BuffBase* shield = buffOf(hero.createBuff(control(guard), 10));
    BuffBase* refused = buffOf(hero.createBuff(BUFF_STUN, 10));
    // By now `before` has lost its stun to the guard and `refused` never got one. The stun given
    // next is the one that counts, so removing those two must not lower its count: a result of 0
    // would free the unit too early.
    hero.removeBuff(shield);
    hero.createBuff(BUFF_STUN, 10);
    hero.removeBuff(before);
    hero.removeBuff(refused);
    EXPECT_EQ(hero.buff_effects.count(STUN), 1) << guard;
  }
}

// A buff may be let go at the end of the tick that removed it, and its place may then go to another.
TEST_F(Buffs, AHeldBuffThatWasPurgedLeavesTheNextCopyAlone) {
  const int shield = defineBuff({});
  HeldBuff held;
  held.give(hero, shield);
  hero.removeBuffById(shield);
  battle.tick();
  hero.createBuff(shield, 10);
  held.release();
  EXPECT_TRUE(hero.hasBuff(shield));
  // Here another copy is already on the unit when the held one is given and let go, and exactly
  // one entry has to remain.
  held.give(hero, shield);
  held.release();
  EXPECT_EQ(std::ranges::count(hero.buff_list, shield, &BuffEntry::id), 1);
}

TEST_F(Buffs, ResistancesRefuseTheirEffect) {
  show();
  const std::pair<int, const char*> cases[] = {{control("resist_stone"), "stone"},
                                               {control("resist_silence"), "silence"},
                                               {control("building"), "knockup"},
                                               {defineBuff({.mark = "immune_control", .mark_arg1 = 10000}), "frozen"}};
  for (const auto& [guard, effect] : cases) {
    // The popups are cleared for each pair, so the single "immune" belongs to this refusal.
    // IMMOBLILIZE is checked as well, since a refused effect must not leave the side effects that
    // come with it.
    scene.popups.clear();
    hero.createBuff(guard, 1);
    hero.createBuff(control(effect), 1);
    EXPECT_FALSE(hero.has(*controlEffectByName(effect)) || hero.has(IMMOBLILIZE)) << effect;
    EXPECT_THAT(scene.popups, ElementsAre("immune"));
    hero.removeAllBuffs();
  }
}

TEST_F(Buffs, AConditionalBuffActsAndShowsOnlyWhileItsRequirementHolds) {
  show();
  const int buff =
      defineBuff({.trigger_require_update = 1, .puppet = "glow", .shader = "ShaderRed"}, {{PROP_AD, {2, 5000}}});
  cast(buff, -1000,
       {.trigger_require_type = SKL_REQUIRE_HP_LOW, .trigger_require_arg1 = 50, .target_strategy = CASTER});
  battle.tick();
  EXPECT_EQ(hero.getBaseProperty().ad, 100);
  EXPECT_THAT(scene.showing, IsEmpty());
  EXPECT_THAT(scene.shaders, IsEmpty());
  // 400 of 1000 is below the 50 percent asked for. The buff has been on the unit since the cast,
  // but its 50% attack, its puppet and its shader must come only now; trigger_require_update has
  // the requirement looked at again as the battle runs.
  hero.health.set(400);
  battle.tick(2);
  EXPECT_EQ(hero.getBaseProperty().ad, 150);
  EXPECT_EQ(scene.showing.size(), 1u);
  EXPECT_THAT(scene.shaders, ElementsAre("ShaderRed"));
  EXPECT_THAT(scene.popups, ElementsAre("ad_up", "ad_up"));
}

// The classes, by their shipped rows.

TEST_F(Buffs, FigureBuffsUndoWhatTheyDid) {
  show();
  using enum FigureCue;
  // Each buff is removed as soon as it is given, so the cues come in pairs of doing and undoing,
  // two for each of the three rows.
  for (const int buff : {401, 409, 112}) hero.removeBuff(hero.createBuff(buff, 1));
  EXPECT_THAT(scene.cues, ElementsAre(ACCELERATE, DECELERATE, HIDE, SHOW, GHOSTLY, OPAQUE));
  BuffBase* statue = buffOf(hero.createBuff(413, 1));
  EXPECT_THAT(scene.played.back(), testing::StartsWith("sxgoxs_statue"));
  hero.removeBuff(statue);
  EXPECT_THAT(scene.cues, Contains(SHOW_PUPPET));
  EXPECT_THAT(scene.showing, IsEmpty());
}

TEST_F(Buffs, BombsAndStormsSetTheirSkillOffRoundTheOwner) {
  BattleUnit& enemy = foe();
  const SkillDataRow row{.target_strategy = CASTER, .damage_value = FULL_ATTACK};
  const CardSkillRow area{.aoe_origin = "targetAOE", .aoe_shape = "circle", .aoe_arg1 = 150};
  cast(402, 1000, row, area);
  // The bomb strikes once, on the ninth tick when its second is up, while the storm strikes during
  // its time, on ticks 3 and 6. The circle lies round the hero, and the enemy stands inside its
  // radius of 150.
  EXPECT_THAT(changeTicks(enemy.health, 12), ElementsAre(9));
  cast(411, 1000, row, area);
  EXPECT_THAT(changeTicks(enemy.health, 12), ElementsAre(3, 6));

  cast(402, 1000, row, area);
  // Taking the engine down removes the third bomb before its time, and that must not set it off:
  // 700 is what the three earlier hits of 100 left.
  engine().selfRemove();
  EXPECT_EQ(enemy.health.hp(), 700);
}

TEST_F(Buffs, ABurnDealsItsSkillsDamageEachPulse) {
  BattleUnit& enemy = foe({100, 0}, {.arm = 100});
  cast(404, 250, {.damage_value = FULL_ATTACK});
  EXPECT_TRUE(enemy.has(Mark::COMMON_IGNITE_MARK));
  // Five ticks outlast the quarter second of the burn, so the 100 points are its whole toll, and
  // the mark must have gone with it.
  battle.tick(5);
  EXPECT_EQ(enemy.health.hp(), 900);
  EXPECT_FALSE(enemy.has(Mark::COMMON_IGNITE_MARK));
}

TEST_F(Buffs, AUnitWhoseTimeIsUpDiesOnceAndStillPlaysItsDeathSkill) {
  BattleUnit& enemy = foe();
  for (const int buff : {int{BUFF_SUMMON_LIFETIME}, 408}) {
    BattleUnit& expired = ally({0, 100});
    BattleUnit& killed = ally({0, -100});
    learn(killed, {.trigger_type = SKL_TRIGGER_SELF_DIE, .damage_value = FULL_ATTACK}, {.actions = {"skill"}});
    expired.createBuff(buff, 1);
    killed.createBuff(buff, 1);
    // This unit dies with its lifetime buff still running, and waits for its death skill while
    // that time runs out. A second death would upset the people count, where just `hero` may
    // remain, or repeat the death skill: one strike of 100 in each of two rounds gives 800.
    killed.die();
    battle.run(4);
    EXPECT_TRUE(expired.terminated && killed.terminated);
    EXPECT_EQ(engine().units().getPeopleCount(CAMP_PLAYER), 1);
  }
  EXPECT_EQ(enemy.health.hp(), 800);
}

TEST_F(Buffs, ACharmLendsAUnitButNotAnInvulnerableOne) {
  BattleUnit& enemy = foe();
  cast(405, 500, {});
  EXPECT_EQ(enemy.camp, CAMP_PLAYER);
  battle.run(1);
  EXPECT_EQ(enemy.camp, CAMP_ENEMY);
  EXPECT_FALSE(enemy.in_temporary_camp);

  enemy.createBuff(BUFF_LAST_BREATH, 5);
  cast(405, 500, {});
  // The charm is refused, so its end must change nothing either: giving the unit back must not
  // depend on the buff's time alone.
  EXPECT_EQ(enemy.camp, CAMP_ENEMY);
  battle.run(1);
  EXPECT_EQ(enemy.camp, CAMP_ENEMY);
}

TEST_F(Buffs, HoldersShareDamageButNotHeals) {
  const UnitList enemies{&foe({100, 0}), &foe({200, 0}), &foe({300, 0}), &foe({400, 0})};
  for (int i = 0; i < 3; ++i) enemies[i]->createBuff(BUFF_SHARE_DAMAGE, 5);
  start(learn(hero, {.damage_value = {1, 3}}));
  start(learn(hero, {.damage_type = DAMAGE_TYPE_HEAL, .treat_value = {1, 0.6}}));
  std::vector<double> health;
  for (const BattleUnit* unit : enemies) health.push_back(unit->health.hp());
  // The 300 damage aimed at the first enemy is split into 100 for each of the three holders, and
  // the fourth is untouched. The heal of 60 goes to the first one undivided, hence 960.
  EXPECT_THAT(health, ElementsAre(960, 900, 900, 1000));
}

TEST_F(Buffs, SomeBuffsAnswerFriendsThatLand) {
  cast(406, -1000);
  cast(410, -1000);
  cast(415, 2000);
  // Power and race keep the three buffs apart: power 3 draws the gain of 406, the pirate that of
  // 410, and the protoss ally gets no health but lengthens 415 from 2 to 5 seconds. The protoss
  // foe adds no time.
  EXPECT_EQ(ally({0, 100}, {.power = 3}).health.hp(), 1500);
  EXPECT_EQ(ally({0, 200}, {.power = 4, .race = RACE_PIRATE}).health.hp(), 1150);
  EXPECT_EQ(ally({0, -100}, {.power = 4, .race = RACE_PROTOSS}).health.hp(), 1000);
  EXPECT_EQ(foe({100, 0}, {.race = RACE_PROTOSS}).health.hp(), 1000);
  EXPECT_EQ(hero.getBuffById(415)->timeLeft(), 5);
  hero.removeAllBuffs();
  EXPECT_EQ(ally({0, -200}).health.hp(), 1000);
  cast(415, -1000);
  ally({0, -300}, {.race = RACE_PROTOSS});
  EXPECT_LT(hero.getBuffById(415)->timeLeft(), 0) << "one without an end keeps having none";
}

TEST_F(Buffs, SomeBuffsGrowWithTheFallenOrWithTheEnemy) {
  for (const int race : {RACE_UNDEAD, RACE_UNDEAD, RACE_HUMAN}) ally({0, 100}, {.race = race}).die();
  battle.run(3);
  cast(403, 1000, {.target_strategy = CASTER, .arg2 = RACE_UNDEAD, .arg3 = 500});
  EXPECT_EQ(hero.getBaseProperty().ad, 120);

  hero.data->editBaseProperty().arm = 100;
  hero.createBuff(407, 1);
  EXPECT_EQ(hero.getBaseProperty().arm, 108);
  for (int i = 1; i <= 7; ++i) foe({70.0 * i, 0});
  // No tick passes and the buff is not given again: the foes are counted when the property is
  // asked for. With no foe the gain is 8, with seven it is 40, so it does not rise by 8 for each
  // of them.
  EXPECT_EQ(hero.getBaseProperty().arm, 140);
}

TEST_F(Buffs, SwordStacksRenewTheirBuff) {
  show();
  for (int stack = 0; stack < 4; ++stack) hero.createBuff(BUFF_SWORD_STACKS, 1);
  EXPECT_EQ(hero.getBuffById(BUFF_SWORD_STACKS)->buff_overlay, 4);
  // The class sets its own time of 10 seconds, whatever the 1 passed in. One effect is showing
  // after four stacks, so the effects of lower stacks must be taken down as the stack grows.
  EXPECT_EQ(hero.getBuffById(BUFF_SWORD_STACKS)->timeLeft(), 10);
  EXPECT_THAT(scene.showing, ElementsAre(testing::Pair(testing::_, "dts_buff_level3_effect")));
}

TEST_F(Buffs, SomeBuffsSwapTheAttackOrCastASkillAtTheirEnd) {
  const int other = battle.defineSkill({.target_strategy = CASTER});
  cast(412, 500, {.target_strategy = CASTER, .arg2 = other});
  cast(414, 1000, {.target_strategy = CASTER, .arg4 = other});
  EXPECT_FALSE(skillOf(hero.basic_skill)->opened);
  battle.tick(5);
  EXPECT_TRUE(skillOf(hero.basic_skill)->opened);
  EXPECT_FALSE(skillOf(hero.getSkillById(other))->opened);
  // Buff 412 was over on the fifth tick and handed the basic attack back. Four more ticks make
  // nine, the end of the one second of 414, which then casts the other skill once.
  battle.tick(4);
  EXPECT_EQ(hero.getSkillById(other)->trigger_times, 1);
}

// Auras.

using Auras = Buffs;

// The alias keeps the fixture but gives these tests a suite name of their own.
TEST_F(Auras, AFriendlyAuraSpeedsItsCasterUpButArmsOnlyTheOthers) {
  BattleUnit& near = ally({100, 0});
  BattleUnit& far = ally({400, 0});
  BattleUnit& enemy = foe({-100, 0});
  cast(defineBuff(
           {.move_speed = 5000, .is_aura = 1, .affected_range = 200, .aura_affected_group = {BUFF_AURA_KIND_FRIEND}},
           {{PROP_ARM, {1, 30}}}),
       -1000);
  const auto state = [](const BattleUnit& unit) {
    return std::pair(unit.getBaseProperty().arm, unit.getMoveSpeedFactor());
  };
  EXPECT_EQ(state(hero), std::pair(0.0, 1.5));
  EXPECT_EQ(state(near), std::pair(30.0, 1.5));
  EXPECT_EQ(state(far), std::pair(0.0, 1.0));
  EXPECT_EQ(state(enemy), std::pair(0.0, 1.0));
  // No tick follows the death, so the aura has to leave its members at once and not in the next
  // pass.
  hero.die();
  EXPECT_EQ(state(near), std::pair(0.0, 1.0));
}

// Snapshots are kept between asks, so each ask must still see every change of what they are made from.
TEST_F(Auras, ASnapshotFollowsMovesCampsBuffsAndTheField) {
  BattleUnit& near = ally({100, 0});
  cast(defineBuff({.is_aura = 1, .affected_range = 200, .aura_affected_group = {BUFF_AURA_KIND_FRIEND}},
                  {{PROP_ARM, {1, 30}}}),
       -1000);
  const Vec2 stand = near.phys_position;
  const Vec2 home = hero.phys_position;
  const auto arm = [&near] { return near.getBaseProperty().arm; };
  EXPECT_EQ(arm(), 30);
  // Positions are written straight into the field here, with no call that could announce the move,
  // so a kept snapshot has to be compared with where the units stand now.
  near.phys_position = home + Vec2{1000, 0};
  EXPECT_EQ(arm(), 0) << "it walked out";
  near.phys_position = stand;
  EXPECT_EQ(arm(), 30);
  hero.phys_position = home + Vec2{1000, 0};
  EXPECT_EQ(arm(), 0) << "the aura's owner walked off";
  hero.phys_position = home;
  EXPECT_EQ(arm(), 30);
  near.setCamp(CAMP_ENEMY);
  EXPECT_EQ(arm(), 0) << "it changed sides";
  near.setCamp(CAMP_PLAYER);
  near.data->editBaseProperty().arm = 5;
  EXPECT_EQ(arm(), 35);

  BuffBase* plus = buffOf(near.createBuff(defineBuff({}, {{PROP_ARM, {1, 10}}}), FOREVER));
  EXPECT_EQ(arm(), 45);
  near.removeBuff(plus);
  EXPECT_EQ(arm(), 35);

  // Counts the foes on the field beside their base.
  near.createBuff(defineBuff({.buff_class = "EnhancedByEnemyNumbersBuff"}, {{PROP_AD, {1, 10}}}), FOREVER);
  // Asking once before the foes arrive fills the snapshot. Nothing about `near` itself changes
  // afterwards, yet the next ask must count the newcomers.
  const double alone = near.getBaseProperty().ad;
  foe({-300, 0});
  foe({-400, 0});
  EXPECT_EQ(near.getBaseProperty().ad, alone + 10);
}

// The same for the speeds, from an aura that changes no property.
TEST_F(Auras, KeptSpeedsFollowMovesCampsAndBuffs) {
  BattleUnit& near = ally({100, 0});
  const auto speeds = [&near](double from = 1) {
    return std::pair(near.getMoveSpeedFactor(), near.buffedAttackSpeed(from));
  };
  EXPECT_EQ(speeds(), std::pair(1.0, 1.0)) << "before the aura";
  cast(defineBuff({.attack_speed = 5000,
                   .move_speed = 5000,
                   .is_aura = 1,
                   .affected_range = 200,
                   .aura_affected_group = {BUFF_AURA_KIND_FRIEND}}),
       -1000);
  const Vec2 stand = near.phys_position;
  const Vec2 home = hero.phys_position;
  EXPECT_EQ(speeds(), std::pair(1.5, 1.5));
  // The attack speed depends on the value passed in, so what is kept must not be the finished
  // result of an earlier start: 2 x 1.5 is 3, also right after an ask from 1.
  EXPECT_EQ(speeds(2), std::pair(1.5, 3.0)) << "from another start";
  near.phys_position = home + Vec2{1000, 0};
  EXPECT_EQ(speeds(), std::pair(1.0, 1.0)) << "it walked out";
  near.phys_position = stand;
  EXPECT_EQ(speeds(), std::pair(1.5, 1.5));
  hero.phys_position = home + Vec2{1000, 0};
  EXPECT_EQ(speeds(), std::pair(1.0, 1.0)) << "the aura's owner walked off";
  hero.phys_position = home;
  near.setCamp(CAMP_ENEMY);
  EXPECT_EQ(speeds(), std::pair(1.0, 1.0)) << "it changed sides";
  near.setCamp(CAMP_PLAYER);
  EXPECT_EQ(speeds(), std::pair(1.5, 1.5));

  BuffBase* slow = buffOf(near.createBuff(defineBuff({.attack_speed = -5000, .move_speed = -5000}), FOREVER));
  // Aura and buff multiply: 1.5 x 0.5 = 0.75 for both speeds.
  EXPECT_EQ(speeds(), std::pair(0.75, 0.75));
  near.removeBuff(slow);
  EXPECT_EQ(speeds(), std::pair(1.5, 1.5));
}

TEST_F(Auras, EachKindReachesItsGroup) {
  const UnitList units{
      &ally({100, 0}, {.power = 2, .race = 2}),
      &ally({200, 0}, {.power = 6, .adjust = [](UnitInfoRow& row) { row.occupation = OCCUPATION_TANK; }}),
      &foe({300, 0}, {.race = 2}), &foe({400, 0}, {.mate = GENDER_FEMALE})};
  // The first number of a group is the kind and the rest are its arguments. Letters follow the
  // order of `units`, 'x' for reached. Race 2 finds the ally but not the foe of that race, powers
  // 3 to 6 take the 6 and leave the 2, and an unknown kind reaches nobody. Without a range, even
  // the unit 400 away is reached.
  const std::pair<std::vector<int>, std::string> cases[] = {
      {{BUFF_AURA_KIND_ENEMY}, "..xx"},
      {{BUFF_AURA_KIND_ENEMY_MALE}, "..x."},
      {{BUFF_AURA_KIND_ALL}, "xxxx"},
      {{BUFF_AURA_KIND_RACE, 2}, "x..."},
      {{99}, "...."},
      {{BUFF_AURA_KIND_POWER_RANGE, 3, 6}, ".x.."},
      {{BUFF_AURA_KIND_FRIEND}, "xx.."},
      {{BUFF_AURA_KIND_UNIT_OCCUPATION, OCCUPATION_TANK}, ".x.."}};
  for (const auto& [group, expected] : cases) {
    cast(defineBuff({.is_aura = 1, .aura_affected_group = group}, {{PROP_ARM, {1, 1}}}), 0);
    std::string reached;
    for (const BattleUnit* unit : units) reached += unit->getBaseProperty().arm > 0 ? 'x' : '.';
    EXPECT_EQ(reached, expected) << "kind " << group[0];
    // The aura has a time of zero and lapses in this tick; otherwise it would still add its armour
    // in the next case.
    battle.tick();
  }
}

TEST_F(Auras, ThePassHurtsTauntsAndMarksThoseInside) {
  show();
  BattleUnit& enemy = foe();
  cast(defineBuff({.control_effects = {"taunt"},
                   .is_aura = 1,
                   .affected_range = 200,
                   .aura_affected_group = {BUFF_AURA_KIND_ENEMY},
                   .need_update = 1,
                   .aura_affect_puppet = "sizzle"},
                  {{PROP_HP_GAIN_RATE, {1, -8}}}),
       -1000);
  battle.tick(3);
  // A flat rate of 8 a second is one point a tick, hence 997 after three. Once the enemy stands
  // 400 away, beyond the range of 200, the next tick takes nothing and the effect is gone.
  EXPECT_EQ(enemy.health.hp(), 997);
  EXPECT_EQ(enemy.target, &hero);
  EXPECT_THAT(scene.played, ElementsAre("sizzle"));
  teleport(enemy, battle.at({400, 0}));
  battle.tick();
  EXPECT_EQ(enemy.health.hp(), 997);
  EXPECT_THAT(scene.showing, IsEmpty());
}

// A buff's own health rate is flat in every mode but 2; an aura's only in mode 1.
TEST_F(Auras, AnAurasHealthRateIsASharePerSecondInEveryModeButTheFlatOne) {
  // The second number is the loss per tick: 8 / 8 = 1 for the flat rate, and 8% of 1000 a second,
  // 80 / 8 = 10, for modes 2 and 0.
  const std::pair<std::vector<double>, double> cases[] = {{{1, -8}, 1}, {{2, -800}, 10}, {{0, -800}, 10}};
  for (const auto& [rate, per_tick] : cases) {
    BattleUnit& enemy = foe();
    BattleUnit& holder = ally();
    Skill& skill = learn(
        holder,
        giving(
            defineBuff(
                {.is_aura = 1, .affected_range = 200, .aura_affected_group = {BUFF_AURA_KIND_ENEMY}, .need_update = 1},
                {{PROP_HP_GAIN_RATE, rate}}),
            1000));
    skill.selectTarget();
    skill.attachBuff(BUFF_PERFOM_POINT_ACTION);
    battle.tick(2);
    EXPECT_EQ(enemy.health.limit() - enemy.health.hp(), 2 * per_tick) << rate[0];
    enemy.die();
    holder.die();
  }
}

TEST_F(Auras, AFixedAuraOutlivesItsOwnerUntilItsTimeIsUp) {
  BattleUnit& enemy = foe();
  cast(defineBuff({.mark = "final_damage_increase",
                   .is_aura = 1,
                   .affected_range = 200,
                   .fixed_aura = 1,
                   .aura_affected_group = {BUFF_AURA_KIND_ENEMY},
                   .need_update = 1},
                  {{PROP_HP_GAIN_RATE, {2, -800}}}),
       1000);
  hero.die();
  EXPECT_NE(engine().auraManager().findMark(Mark::FINAL_DAMAGE_INCREASE), nullptr);
  battle.run(2);
  // The aura goes on for its full second without its owner: nine ticks at 10 points make 90.
  EXPECT_EQ(enemy.health.hp(), 910);
  EXPECT_EQ(engine().auraManager().findMark(Mark::FINAL_DAMAGE_INCREASE), nullptr);
}

// Without a scene the pass leaves out an aura that has neither an end nor members to update, until it is given an end.
TEST_F(Auras, AnAuraWithoutAnEndRunsOutOnceItIsGivenOne) {
  cast(defineBuff({.is_aura = 1, .affected_range = 200, .aura_affected_group = {BUFF_AURA_KIND_FRIEND}},
                  {{PROP_ARM, {1, 1}}}),
       -1000);
  battle.tick(3);
  // This refers to the manager's own list, so the later checks see the aura leave it without
  // asking again.
  const std::vector<BuffEntry*>& auras = engine().auraManager().getBuffList();
  ASSERT_EQ(auras.size(), 1u);
  EXPECT_LT(auras.front()->timeLeft(), 0);
  auras.front()->setTimeLeft(1);
  battle.tick(3);
  ASSERT_EQ(auras.size(), 1u);
  EXPECT_GT(auras.front()->timeLeft(), 0);
  EXPECT_LT(auras.front()->timeLeft(), 1);
  battle.run(1);
  EXPECT_THAT(auras, IsEmpty());
}

}  // namespace
}  // namespace tarvo::test
