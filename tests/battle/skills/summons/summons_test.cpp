/*
 * Covers skill classes that put units on the field for a master, and the rules for how many may
 * stand, where they stand and when they leave. Most cases build a row with `calling` and a card
 * row with `summoner`, start the skill and look up the result with `summonsOf`. Because such a
 * call is made as the cast starts, many checks need no running time. Cases about a single effect
 * use `takeEffectOn` instead and skip the cast. `countDeaths` tells summons that die with an event
 * from those that simply vanish.
 */
#include <cmath>

#include "battle/stage/battle_rect.h"
#include "config/tables/pve_enemy_config.h"
#include "config/tables/treasure_lv_config.h"
#include "tests/battle/skills/strike_fixture.h"

namespace tarvo::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

class Summons : public StrikeFixture {
 protected:
  // The card must exist before a test body runs, for `calling` reads summon_id when it builds a
  // row. A test that assigns another id changes only the rows built afterwards.
  Summons() { summon_id = battle.makeCard({.type = UNIT_TYPE_LITTLE}).id; }

  // A row that calls `count` of the little card at once when it is cast.
  SkillDataRow calling(int count = 1, SkillDataRow row = {}) const {
    row.target_strategy = CASTER;
    row.target_camp = 1;
    row.affected_camp = 1;
    row.call_id = {CALL_TYPE_BY_ID, summon_id, count};
    row.call_ratio = 10000;
    return row;
  }
  // Summons as the cast starts.
  static CardSkillRow summoner(CardSkillRow info = {}) {
    info.specialEffectPoint = SPECIAL_EFFECT_POINT_ON_TRIGGER;
    return info;
  }
  UnitList summonsOf(const BattleUnit& master) {
    UnitList found;
    // Looks through the living units of the master's camp, so a dead summon drops out while the
    // master itself may be dead. Several cases take back() as the newest summon, which rests on
    // the list keeping the order of arrival.
    for (BattleUnit* unit : engine().units().getAliveUnits(master.camp)) {
      if (unit->master == &master) found.push_back(unit);
    }
    return found;
  }
  int deaths() const { return dead_events; }

  void countDeaths() {
    engine().events().registerEvent(EVENT_UNIT_DEAD, listener, [this](BattleUnit&) { ++dead_events; });
  }
  int summon_id = 0;
  int dead_events = 0;
};

TEST_F(Summons, AFourthCannonReplacesTheOldestAndAllGoWithTheirBuilder) {
  const int advanced = battle.makeCard({.type = UNIT_TYPE_LITTLE, .hp = 5000}).id;
  Skill& skill = give("BuildCannons", calling(1, {.arg2 = summon_id, .arg3 = advanced}), summoner());
  UnitList built;
  for (int cast = 0; cast < 3; ++cast) {
    ASSERT_TRUE(start(skill));
    built.push_back(summonsOf(hero).back());
  }
  built[0]->die();  // destroyed in battle: the fourth call replaces it without another death
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(summonsOf(hero).size(), 3);
  // Before the fourth cast only two were alive, so nothing had to go. This fifth one finds three
  // and removes the oldest living cannon, the second built.
  ASSERT_TRUE(start(skill));
  EXPECT_FALSE(built[1]->isAlive());
  EXPECT_EQ(summonsOf(hero).size(), 3);

  // The two cards differ in their health limit, 1000 and 5000, which shows the one that was
  // called. The threshold is strict: 500 / 1000 = 0.5 does not pass, 0.499 does.
  skill.editModifiers().advanced_threshold = 0.5;
  hero.health.set(500);  // exactly half: still the common one
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(summonsOf(hero).back()->health.limit(), 1000);
  hero.health.set(499);
  ASSERT_TRUE(start(skill));
  EXPECT_EQ(summonsOf(hero).back()->health.limit(), 5000);

  // The single event expected below is the hero's own; its cannons leave without one.
  countDeaths();
  hero.die();
  EXPECT_TRUE(summonsOf(hero).empty());
  EXPECT_EQ(deaths(), 1);
}

TEST_F(Summons, CountsAndLimitsKeepTheirOwnLists) {
  Skill& limited = give("CallByCountLimit", calling(2, {.arg2 = 2}), summoner());
  ASSERT_TRUE(start(limited));
  // This class refuses the cast at its limit of 2, whereas CallDependingStatus below starts all
  // the same and merely calls nobody.
  EXPECT_EQ(refusal(limited), "CAST_NO_REQUIRE");
  summonsOf(hero).front()->die();
  EXPECT_TRUE(start(limited));

  BattleUnit& other = ally({-100, 0});
  Skill& status = learn(other, calling(3), summoner({.skill_class = "CallDependingStatus"}));
  ASSERT_TRUE(start(status));
  ASSERT_TRUE(start(status));
  ASSERT_TRUE(start(status));
  EXPECT_EQ(summonsOf(other).size(), 6);  // the third call came with six counted
  // The number of living summons decides: with 6 or 5 nobody is called, with 4 three more come and
  // make 7.
  summonsOf(other).front()->die();
  ASSERT_TRUE(start(status));
  EXPECT_EQ(summonsOf(other).size(), 5) << "five are alive";
  dismiss(*summonsOf(other).front());  // no death event, but it is gone all the same
  ASSERT_TRUE(start(status));
  EXPECT_EQ(summonsOf(other).size(), 4 + 3);
}

TEST_F(Summons, BombsComeInARunOfOneMoreThanCounted) {
  Skill& skill = give("CallLotsZombieBombs", {.target_strategy = CASTER, .arg2 = summon_id}, acted());
  skill.editModifiers().extra_count = 1;
  ASSERT_TRUE(start(skill));
  std::vector<int> ticks;
  for (int tick = 1; tick <= 16; ++tick) {
    // Compares the count around a single tick, so `ticks` gets one entry for each tick that
    // brought a bomb. Three entries for three bombs mean that no two came together.
    const std::size_t before = summonsOf(hero).size();
    battle.tick();
    if (summonsOf(hero).size() != before) ticks.push_back(tick);
  }
  EXPECT_EQ(summonsOf(hero).size(), 3);  // one, one extra, and the last
  ASSERT_EQ(ticks.size(), 3);
  // 0.3 s are 2.4 ticks, so the next bomb has to wait for the third.
  EXPECT_EQ(ticks[2] - ticks[1], 3);  // 0.3 s apart, at ticks of 0.125 s
}

TEST_F(Summons, TheTreasureUnlocksOneBuffPerTier) {
  // The row is for level 3, the level given to the skill below. Its skill_num of 2 unlocks two
  // tiers, the last of them at offset 1, so the buff at offset 2 must be absent.
  battle.config.put(TREASURE_LV_CONFIG, {.id = 130103, .treasure_id = 1301, .treasure_lv = 3, .skill_num = 2});
  Skill& skill = give("CallWithBuffUnlockByLevel", calling(1, {.arg2 = 1000, .arg3 = 9}), summoner(), 3);
  ASSERT_TRUE(start(skill));
  const BattleUnit& risen = *summonsOf(hero).front();
  EXPECT_TRUE(risen.hasBuff(BUFF_TREASURE_SUMMON));
  EXPECT_TRUE(risen.hasBuff(BUFF_TREASURE_SUMMON_FIRST_TIER + 1));
  EXPECT_FALSE(risen.hasBuff(BUFF_TREASURE_SUMMON_FIRST_TIER + 2));
}

TEST_F(Summons, AStatueIsABuildingWithAFixedFacing) {
  ASSERT_TRUE(start(give("BuildStatue", calling(), summoner())));
  const BattleUnit& statue = *summonsOf(hero).front();
  EXPECT_TRUE(statue.has(ControlEffect::BUILDING));
  EXPECT_TRUE(statue.motion.facingFixed());
}

TEST_F(Summons, TheFallenOfBothSidesRiseOnceUpToTheCount) {
  const UnitList fallen{&ally({-100, 0}), &ally({-100, 60}), &foe({300, 0})};
  for (BattleUnit* unit : fallen) unit->die();
  battle.run(2);
  const int people = engine().units().getPeopleCount(CAMP_PLAYER);
  // With the enemy's count no higher than the player's, a limit of people + 2 leaves room for at
  // least two more on either side.
  ASSERT_GE(people, engine().units().getPeopleCount(CAMP_ENEMY));
  Skill& skill = give("CallByPeopleLimit", {.target_strategy = CASTER, .arg2 = 9, .arg3 = people + 2});
  skill.takeEffectOn(hero);
  EXPECT_EQ(summonsOf(hero).size(), 2);  // the hero and two risen fill its side
  EXPECT_EQ(engine().units().getAliveHeroUnits(CAMP_ENEMY).size(), 1);
  skill.takeEffectOn(hero);
  EXPECT_EQ(summonsOf(hero).size(), 2);
}

TEST_F(Summons, EachOfTheFallenThatShouldRiseTakesOneDrawEvenIfItsCardIsLost) {
  const UnitList fallen{&ally({-100, 0}), &ally({-100, 60})};
  for (BattleUnit* unit : fallen) unit->die();
  battle.run(2);
  for (BattleUnit* unit : fallen) unit->data->id = unit->data->unit_id = 777'777;  // no row makes their cards again
  const int people = engine().units().getPeopleCount(CAMP_PLAYER);
  Skill& skill = give("CallByPeopleLimit", {.target_strategy = CASTER, .arg2 = 9, .arg3 = people + 1});
  // A copy of the generator, taken before the skill runs and moved on by one draw. If the skill
  // also draws once, both give the same next number; another draw for a replacement would set them
  // apart. The range up to a million makes a chance match unlikely.
  BattleRandom one_draw = engine().random();
  one_draw.index(fallen.size());
  skill.takeEffectOn(hero);
  EXPECT_TRUE(summonsOf(hero).empty());
  EXPECT_EQ(engine().random().between(1, 1'000'000), one_draw.between(1, 1'000'000)) << "no second one in its place";
}

TEST_F(Summons, TheDeathKnightHandsOutACheaperCardAndARecruitWithAHuman) {
  Skill& skill = give("DeathKight", {.target_strategy = CASTER, .arg2 = 1, .arg3 = "1"});
  skill.editModifiers().call_friend_active = true;
  skill.takeEffectOn(hero);
  const CardList& hand = engine().getDeckData(CAMP_PLAYER).getHandList();
  ASSERT_EQ(hand.size(), 1);
  EXPECT_EQ(hand.front()->variables.power_realtime, 0);
  // The test does not choose the card that comes to hand, so the expected number of recruits is
  // derived from its race.
  const bool human = hand.front()->info->race == RACE_HUMAN;
  EXPECT_EQ(summonsOf(hero).size(), human ? 1 : 0);
}

TEST_F(Summons, SummonsFallWithTheirMasterAndSacrificesCountForAnotherSkill) {
  ASSERT_TRUE(start(give("CallDependingUltSkill", calling(2), summoner())));
  give("RemoveAllSummonsWhenDie", {.trigger_type = SKL_TRIGGER_PASSVIE});
  const int rockets = battle.defineSkill({.target_strategy = CASTER});
  BattleUnit& scrapper = ally({-100, 0});
  // The scrapper has no summons of its own and uses up the hero's two. The rockets skill, which
  // the test does not give it, is there afterwards and carries the 2 as its summon_count.
  Skill& sacrifice =
      learn(scrapper, {.target_strategy = CASTER, .arg2 = rockets}, {.skill_class = "SacrificeSummonsAndTriggerSkill"});
  ASSERT_TRUE(start(sacrifice));
  ASSERT_NE(scrapper.getSkillById(rockets), nullptr);
  EXPECT_EQ(skillOf(scrapper.getSkillById(rockets))->modifiers().summon_count, 2);
  EXPECT_TRUE(summonsOf(hero).empty());

  ASSERT_TRUE(start(give("CallDependingUltSkill", calling(2), summoner())));
  countDeaths();
  // The passive given near the start takes the new pair along with the hero; the one event counted
  // is the hero's.
  hero.die();
  EXPECT_TRUE(summonsOf(hero).empty());
  EXPECT_EQ(deaths(), 1);
}

TEST_F(Summons, ArrivingSummonsAreTended) {
  const int armour = defineBuff({.unique = 1}, {{PROP_ARM, {1, 10}}});
  const int extra = battle.defineSkill({.trigger_type = SKL_TRIGGER_PASSVIE});
  give("AddBuffToSummon", {.trigger_type = SKL_TRIGGER_PASSVIE, .arg2 = armour});
  give("AddSkillToSummon", {.trigger_type = SKL_TRIGGER_PASSVIE, .arg2 = extra});
  ASSERT_TRUE(start(give("SummonDieWhenSkillRemoved", calling(1), summoner())));
  battle.run(0.5);
  const BattleUnit& summon = *summonsOf(hero).front();
  EXPECT_TRUE(summon.hasBuff(armour));
  EXPECT_NE(summon.getSkillById(extra), nullptr);
}

TEST_F(Summons, ARecycledHeroReturnsToTheHandAndLeavesItsBodyFaded) {
  show();
  BattleUnit& friendly = ally({-100, 0});
  Skill& skill = give("RecycleHeroUnits", {.target_strategy = CASTER});
  countDeaths();
  // Recycling takes the unit off the field without a death event, so listeners for deaths do not
  // react; the card goes to the hand instead.
  EXPECT_TRUE(skill.takeEffectOn(friendly));
  EXPECT_FALSE(friendly.isAlive());
  EXPECT_EQ(deaths(), 0);
  EXPECT_EQ(engine().getDeckData(CAMP_PLAYER).getHandList().size(), 1);
  EXPECT_THAT(scene.faded_bodies, testing::ElementsAre(std::pair<const BattleUnit*, int>{&friendly, 120}));
}

TEST_F(Summons, GrowingPastTheLimitEnlargesTheCasterTwiceAtMost) {
  Skill& skill = give("GrowupSkill", {.target_strategy = CASTER, .arg2 = 60});
  // The first foe adds 600 to the limit of 1000, and the scale follows the ratio: 1600 / 1000 =
  // 1.6. Another 600 would give 2.2, but the scale stops at 2.
  skill.takeEffectOn(foe());
  EXPECT_EQ(hero.health.limit(), 1600);
  EXPECT_DOUBLE_EQ(hero.auto_scale, 1.6);
  skill.takeEffectOn(foe({100, 60}));
  EXPECT_DOUBLE_EQ(hero.auto_scale, 2);
}

TEST_F(Summons, AHeroFromTheEnemysDrawPileFightsForTheCaster) {
  Skill& skill = give("CallFromEnemyDeck", {.target_strategy = CASTER});
  skill.takeEffectOn(hero);
  ASSERT_EQ(summonsOf(hero).size(), 1);  // an empty pile gives the first hero
  EXPECT_EQ(summonsOf(hero).front()->data->id, 1);
}

TEST_F(Summons, ABuddyStandsBehindEachEnemyHero) {
  BattleUnit& enemy = foe({200, 0});
  ASSERT_TRUE(start(give("CallBuddyBehindEachEnemy", calling(), summoner())));
  ASSERT_EQ(summonsOf(hero).size(), 1);
  EXPECT_GT(summonsOf(hero).front()->position.x, enemy.position.x);
}

TEST_F(Summons, TheOldestShadowDrainsItselfIntoTheCasterUntilBothAreGone) {
  SkillDataRow row = calling(1, {.damage_value = FULL_ATTACK, .arg2 = "5"});
  Skill& skill = give("BuildShadow", row, homing(summoner()));
  // Lowered so that what the shadow gives can show; at full health there would be no room for it.
  hero.health.set(400);
  ASSERT_TRUE(start(skill));
  BattleUnit& shadow = *summonsOf(hero).front();
  EXPECT_TRUE(shadow.hasBuff(BUFF_SHADOW));
  battle.run(1);
  EXPECT_GT(lost(shadow), 0);
  EXPECT_DOUBLE_EQ(hero.health.hp() - 400, lost(shadow));  // all that the shadow loses goes to the caster

  countDeaths();
  hero.die();
  EXPECT_FALSE(shadow.isAlive());
  EXPECT_EQ(deaths(), 1);
}

TEST_F(Summons, OnlyTheLastCallWithABuffLeavesWithTheCaster) {
  const int armour = defineBuff({}, {{PROP_ARM, {1, 10}}});
  Skill& skill = give("CallWithBuff", calling(2, {.arg2 = armour, .arg3 = "5", .arg4 = "1"}), summoner());
  ASSERT_TRUE(start(skill));
  // Each call brings two, and arg4 makes the latest pair leave with the caster. Without arg4, as
  // for the other caster below, even the last call stays.
  ASSERT_TRUE(start(skill));
  const UnitList all = summonsOf(hero);
  ASSERT_EQ(all.size(), 4);
  EXPECT_TRUE(std::ranges::all_of(all, [&](const BattleUnit* unit) { return unit->hasBuff(armour); }));
  hero.die();
  EXPECT_EQ(summonsOf(hero).size(), 2);  // the first call's pair stays

  BattleUnit& other = ally({-100, 0});
  ASSERT_TRUE(
      start(learn(other, calling(1, {.arg2 = armour, .arg3 = "5"}), summoner({.skill_class = "CallWithBuff"}))));
  other.die();
  EXPECT_EQ(summonsOf(other).size(), 1);
}

TEST_F(Summons, CallsStandWhereTheClassPutsThem) {
  BattleUnit& enemy = foe({200, 60});
  // `calling` aims at the caster, so strategy and camps are replaced to make the enemy the target.
  SkillDataRow at_target = calling();
  at_target.target_strategy = DEFAULT_SEL;
  at_target.target_camp = -1;
  at_target.affected_camp = -1;
  ASSERT_TRUE(start(give("CallInTargetPositionAndHealWhenSummonedDie", at_target, summoner())));
  EXPECT_EQ(summonsOf(hero).front()->position, enemy.position);
  EXPECT_THAT(hero.extra_skills, testing::Contains(591));

  BattleUnit& splitter = ally({-200, 0});
  ASSERT_TRUE(start(learn(splitter, calling(2), summoner({.skill_class = "SelfSplit"}))));
  const UnitList splits = summonsOf(splitter);
  ASSERT_EQ(splits.size(), 2);
  EXPECT_DOUBLE_EQ(splits.front()->scale, 0.6 * splitter.scale);
  EXPECT_NEAR(utils::vectorLength(splits.front()->position - splitter.position), 20, 1);
}

TEST_F(Summons, OrcsAreStrongOnlyByChanceAndComeAtOnce) {
  // Chances of 100 and 0 take the luck out of the result. The x of -100 for the first chief and 0
  // for the second keeps the two apart.
  for (const int chance : {100, 0}) {
    BattleUnit& chief = ally({-100.0 * chance / 100, 100});
    ASSERT_TRUE(start(learn(chief, calling(1, {.arg2 = chance}), summoner({.skill_class = "CallOrcs"}))));
    const UnitList orcs = summonsOf(chief);
    ASSERT_EQ(orcs.size(), 1) << chance;
    EXPECT_EQ(orcs.front()->data->info->race, RACE_ORC);
    EXPECT_EQ(orcs.front()->data->baseProperty().power >= 4, chance == 100);
  }
}

TEST_F(Summons, TheDragonIsTheElderFromTheSecondLevel) {
  for (const int level : {1, 2}) {
    // Each level gets a keeper of its own, so that summons of the two casts are not mixed. Level 1
    // calls the card named in the row, level 2 puts card 127 in its place.
    BattleUnit& keeper = ally({-100.0 * level, 100});
    ASSERT_TRUE(start(learn(keeper, calling(), summoner({.skill_class = "CallDragon"}), level)));
    ASSERT_EQ(summonsOf(keeper).size(), 1);
    EXPECT_EQ(summonsOf(keeper).front()->data->id, level == 1 ? summon_id : 127);
  }
}

// The two cards of the deck carry runes in different ways: one lists a rune of gradation 2 and
// strength 7, the other has step 4 and level 3 for all. The dragon takes the higher of each
// separately, 4 and 7, a pair that neither card has.
TEST(DragonSummons, TheDragonTakesTheBestRunesOfTheDeckWhetherListedOrGivenForAll) {
  TestBattle battle;
  const int dragon = battle.makeCard().id;
  UnitData listed = battle.makeCard();
  listed.runes = {{.gradation = 2, .strengthen = 7}};
  PveEnemyRow enemy = *battle.config.read(PVE_ENEMY_CONFIG, 105);  // given a gradation that has no rune slots
  // A new id leaves row 105 as it is. The changed row must be in the config before
  // initializeByPveId looks it up.
  enemy.id = 9'000'105;
  enemy.gradation_lv = 99;
  enemy.rune_step = 4;
  enemy.rune_lv = 3;
  battle.config.put(PVE_ENEMY_CONFIG, enemy);
  battle.params.player.deck = {listed, *UnitData::initializeByPveId(battle.config, enemy.id)};
  const int call = battle.defineSkill(
      {.target_strategy = CASTER, .target_camp = 1, .call_id = {CALL_TYPE_BY_ID, dragon, 1}, .call_ratio = 10000},
      {.skill_class = "CallDragon", .specialEffectPoint = SPECIAL_EFFECT_POINT_ON_TRIGGER});
  BattleUnit& keeper = battle.addUnit(CAMP_PLAYER, {}, {.skills = {call}});
  ASSERT_TRUE(battle.cast(keeper, call));
  const BattleUnit* summoned = nullptr;
  for (BattleUnit* unit : battle.engine().units().getAliveUnits(CAMP_PLAYER)) {
    if (unit->master == &keeper) summoned = unit;
  }
  ASSERT_NE(summoned, nullptr);
  EXPECT_EQ(summoned->data->rune_step, 4);
  EXPECT_EQ(summoned->data->rune_lv, 7);
}

TEST_F(Summons, CallingByPowerSpendsTheCampsPowerWhenTheSkillIsMade) {
  DeckData& deck = engine().getDeckData(CAMP_PLAYER);
  // Brings the power to exactly 0. The call still yields a card of power 1, and the balance does
  // not fall below 0.
  deck.addPower(-deck.power());
  Skill& skill = give("CallByPower", {.target_strategy = CASTER});
  EXPECT_EQ(deck.power(), 0);
  skill.takeEffectOn(hero);
  ASSERT_EQ(summonsOf(hero).size(), 1);  // a card of power 1
  EXPECT_EQ(summonsOf(hero).front()->data->baseProperty().power, 1);
  EXPECT_EQ(deck.power(), 0);
}

TEST_F(Summons, ASummonsSkillsOpenAsTheCastersDo) {
  const int own = battle.defineSkill({.trigger_type = SKL_TRIGGER_PASSVIE});
  const int theirs = battle.defineSkill({.trigger_type = SKL_TRIGGER_PASSVIE});
  const int closed = battle.defineSkill({.trigger_type = SKL_TRIGGER_PASSVIE});
  summon_id = battle.makeCard({.type = UNIT_TYPE_LITTLE, .skills = {theirs, closed}}).id;
  hero.addSkill(own, 1, true);
  // Each argument pairs a skill of the caster with one of the summon. The hero has `own`, so
  // `theirs` is opened; it lacks 1, so `closed` stays shut.
  give("AddBuffToSummonAndActiveSkills", {.trigger_type = SKL_TRIGGER_PASSVIE,
                                          .arg3 = std::to_string(own) + "_" + std::to_string(theirs),
                                          .arg4 = "1_" + std::to_string(closed)});
  ASSERT_TRUE(start(give("SummonDieWhenSkillRemoved", calling(1), summoner())));
  battle.run(0.5);
  const BattleUnit& summon = *summonsOf(hero).front();
  EXPECT_TRUE(skillOf(summon.getSkillById(theirs))->opened);
  EXPECT_FALSE(skillOf(summon.getSkillById(closed))->opened);  // the caster lacks skill 1
}

TEST_F(Summons, TheDeathArmyFiresSixBoltsAlongTheLane) {
  foe({200, 0});
  const std::size_t before = engine().units().projectileList().size();
  play(give("DeathArmy", {.damage_value = FULL_ATTACK}, acted({.tile_xy_speed = 400})), 1);
  EXPECT_EQ(engine().units().projectileList().size() - before, 6);
}

TEST_F(Summons, WhatTheCasterSlaysRisesAsACopyOnItsSide) {
  Skill& skill = give("EnslaveWhenKilled", {.damage_value = FULL_ATTACK});
  for (const double y : {0.0, 100.0}) {
    // 50 health against an attack of 100: one effect is enough for the kill on which the copy
    // depends.
    BattleUnit& victim = foe({100, y}, {.hp = 50, .adjust = [](UnitInfoRow& row) { row.res_name = "victim"; }});
    skill.takeEffectOn(victim);
    ASSERT_FALSE(victim.isAlive());
  }
  const UnitList copies = summonsOf(hero);
  ASSERT_EQ(copies.size(), 2);
  EXPECT_TRUE(copies[0]->hasBuff(BUFF_MIRROR_IMAGE));
  EXPECT_EQ(copies[0]->camp, CAMP_PLAYER);
  EXPECT_EQ(copies[0]->res_name, "victim");

  // Shares the caster's res_name, and such a victim leaves no copy.
  BattleUnit& twin = foe({100, -100}, {.hp = 50, .adjust = [&](UnitInfoRow& row) { row.res_name = hero.res_name; }});
  skill.takeEffectOn(twin);
  EXPECT_EQ(summonsOf(hero).size(), 2);
}

// The first copy stands 30 degrees to one side of the way to the enemy, every later one 30 degrees to the other.
TEST_F(Summons, CopiesTurnAsideFirstOneWayThenTheOther) {
  SkillDataRow row{.damage_value = FULL_ATTACK};
  row.call_distance = 100;
  row.call_degree_range = {0, 0};
  Skill& skill = give("EnslaveWhenKilled", row);
  skill.attack_counter = 1;  // as in the first attack frame of a cast
  // Turns are measured from the camp's direction to its foe, not from the victim's place, so the
  // three different heights of the victims make no difference.
  const double ahead = utils::pointToStdDegree(engine().getBattleRect(CAMP_PLAYER).foe_direction_vec);
  std::vector<double> turns;
  for (const double y : {0.0, 100.0, -100.0}) {
    skill.takeEffectOn(foe({100, y}, {.hp = 50, .adjust = [](UnitInfoRow& unit) { unit.res_name = "victim"; }}));
    const Vec2 way = summonsOf(hero).back()->position - hero.position;
    EXPECT_NEAR(utils::vectorLength(way), 100, 2);
    // remainder folds the difference into -180 to 180, so that 330 counts as -30.
    turns.push_back(std::remainder(utils::pointToStdDegree(way) - ahead, 360));
  }
  EXPECT_THAT(turns, ElementsAre(DoubleNear(-30, 1.5), DoubleNear(30, 1.5), DoubleNear(30, 1.5)));
}

TEST_F(Summons, OnlyCannonsAreStrengthened) {
  // The filter goes by res_name, which is what sets this ally apart from the other one.
  BattleUnit& cannon = ally({-100, 0}, {.adjust = [](UnitInfoRow& row) { row.res_name = "paota2"; }});
  BattleUnit& other = ally({-100, 100});
  Skill& skill = give("StrengthCannons", {.target_strategy = CASTER});
  EXPECT_TRUE(skill.targetFilter(cannon));
  EXPECT_FALSE(skill.targetFilter(other));
  skill.takeEffectOn(cannon);
  EXPECT_TRUE(cannon.hasBuff(BUFF_STRONGER_CANNON));
}

}  // namespace
}  // namespace tarvo::test
