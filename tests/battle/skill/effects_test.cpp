/*
 * Stages small battles to check what a single skill row does: its damage, healing and buffs, the
 * units and cards it brings in and what it costs the caster. A test puts units on the field and
 * teaches one a row with learn, then runs a whole cast with start, or calls doTakeDamage or
 * takeEffectOn to look at one step. The expected figures rest on the fixture's plain units, with
 * 1000 health and 100 attack unless a test sets others.
 */
#include "config/tables/magic_summon_config.h"
#include "config/tables/treasure_item_lv_config.h"
#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

using Effects = SkillFixture;

TEST_F(Effects, TheRowsFormulaGivesTheDamage) {
  BattleUnit& hero = ally({}, {.hp = 2000, .ad = 200, .arm = 40});
  BattleUnit& enemy = foe({100, 0}, {.hp = 100'000, .arm = 50});
  // Armour 50 leaves 200 / (200 + 50) = 0.8 of an ordinary hit, so the first row gives (200 + 100)
  // × 1.5 × 0.8 = 360. At level 3 growth counts twice: (200 + 50) × 2 × 0.8 = 400. The third row
  // takes 1% of the foe's health limit, 1000 × 0.8 = 800. The fourth runs into the cap, which real
  // damage ignores along with the armour.
  const struct {
    SkillDataRow row;
    int level;
    double damage;
  } cases[] = {
      {{.damage_value = {1, 1.5}, .skill_base_damage = 100}, 1, 360},
      {{.damage_value = {1, 1}, .damage_grow = 0.5, .skill_damage_grow = 25}, 3, 400},
      {{.damage_value = {2, 1, 1}}, 1, 800},
      {{.damage_value = {2, 1, 50}}, 1, 200 * ATTACK_CEIL},
      {{.damage_type = DAMAGE_TYPE_REAL, .damage_value = {2, 1, 50}}, 1, 50'000},
      {{.damage_type = DAMAGE_TYPE_REAL, .damage_value = {2, 2, 150}}, 1, 300},
      {{.damage_type = DAMAGE_TYPE_REAL, .damage_value = {2, 3, 10}}, 1, 200},
      {{.damage_type = DAMAGE_TYPE_REAL, .damage_value = {2, 4, 100}}, 1, 40},
      {{.damage_type = DAMAGE_TYPE_HEAL, .treat_value = {1, 2}, .treat_grow = 1}, 2, -300},
      {{.damage_type = DAMAGE_TYPE_HEAL, .treat_value = {2, 100}}, 1, -1000},
      {{.damage_type = DAMAGE_TYPE_HEAL, .treat_value = {3, 100}}, 1, -20},
      {{.damage_type = DAMAGE_TYPE_HEAL, .treat_value = {4, 5000}, .treat_grow = 1000}, 5, -50},
  };
  for (const auto& one : cases) {
    // The rows share one foe, so its health is reset for each. 60'000 of 100'000 leaves room both
    // ways: 50'000 of real damage does not kill, and no heal is cut off at the limit.
    enemy.health.set(60'000);
    ASSERT_TRUE(start(learn(hero, one.row, {}, one.level)));
    EXPECT_EQ(60'000 - enemy.health.hp(), one.damage) << "case " << &one - cases;
  }
}

TEST_F(Effects, TheRowsTypePicksTheArmourAndTheCastersKindItsAttack) {
  const auto magical = [](UnitInfoRow& row) { row.attack_type = DAMAGE_TYPE_AP; };
  BattleUnit& mage = ally({}, {.ad = 50, .ap = 300, .adjust = magical});
  // With ap 0, the 200 expected in the last case can come only from ad, even though the row's type
  // is magical.
  BattleUnit& knight = ally({0, 60}, {.ad = 200, .ap = 0});
  BattleUnit& plated = foe({100, 0}, {.hp = 100'000, .arm = 300});
  const struct {
    BattleUnit& caster;
    DamageType type;
    double damage;
  } cases[] = {
      {mage, DAMAGE_TYPE_AP, 300},    // magic meets no magic armour
      {mage, DAMAGE_TYPE_AD, 43},     // 300 × 50 / (50 + 300): the plate, against the mage's own strength
      {knight, DAMAGE_TYPE_AD, 80},   // 200 × 200 / (200 + 300)
      {knight, DAMAGE_TYPE_AP, 200},  // no magic armour to meet
  };
  for (const auto& one : cases) {
    Skill& skill = learn(one.caster, {.damage_type = one.type, .damage_value = FULL_ATTACK});
    EXPECT_EQ(skill.doTakeDamage(one.caster, plated), one.damage) << "case " << &one - cases;
  }
}

TEST_F(Effects, ExtraDamageNeedsItsCondition) {
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  const auto dealt = [&](Skill& skill, const ExtraParams& params = {}) {
    return skill.doTakeDamage(hero, enemy, params);
  };
  Skill& shatter = learn(
      hero, {.damage_value = FULL_ATTACK, .extra_damage = {1, 30}, .extra_damage_require = EXTRA_DAMAGE_TYPE_STONE});
  Skill& fire = learn(hero, {.damage_value = FULL_ATTACK,
                             .extra_damage = {2, 5000},
                             .extra_damage_require = EXTRA_DAMAGE_TYPE_PROPERTY,
                             .extra_damage_param = int{DAMAGE_PROPERTY_FIRE}});
  EXPECT_EQ(dealt(shatter), 100);
  enemy.createBuff(control("stone"), 5);
  EXPECT_EQ(dealt(shatter), 130);
  EXPECT_EQ(dealt(fire, {.damage_property = DAMAGE_PROPERTY_FIRE}), 100);
  // The fire bonus needs both this flag and a fire hit; the check above has only the hit, the one
  // below only the flag. With both, 5000 ten-thousandths add half, and the call's ratio applies
  // too: 100 × 0.4 × 1.5 = 60.
  fire.editModifiers().extra_damage_enhance_active = true;
  EXPECT_EQ(dealt(fire), 100);
  EXPECT_EQ(dealt(fire, {.extra_damage_ratio = 0.4, .damage_property = DAMAGE_PROPERTY_FIRE}), 60);
}

TEST_F(Effects, APromisedCriticalHitDoublesOneNormalAttack) {
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  hero.offence.ad_grow_with_crit_value = 10;
  Skill& on_crit = learn(hero, {.trigger_type = SKL_TRIGGER_ATK_CRIT});
  Skill& attack = learn(hero, {.damage_value = FULL_ATTACK}, {.actions = {"attack"}});
  // The first hit uses the promise up. Its critical raises the attack only afterwards, so it gives
  // 200 and the next, ordinary hit 110.
  attack.editModifiers().next_normal_attack_crit = true;
  EXPECT_EQ(attack.doTakeDamage(hero, enemy), 200);
  EXPECT_EQ(attack.doTakeDamage(hero, enemy), 110);
  EXPECT_EQ(on_crit.trigger_times, 1);
}

TEST_F(Effects, AVampireHitHealsAndAMarkMultipliesThatInWholeSteps) {
  BattleUnit& hero = ally();
  foe();
  Skill& drain = learn(hero, {.damage_type = DAMAGE_TYPE_VAMPIRE, .damage_value = FULL_ATTACK});
  hero.health.set(400);
  start(drain);
  EXPECT_EQ(hero.health.hp(), 500);
  // The steps count the health missing before the heal: at 500 of 1000 that is five steps of 10%.
  // Each adds 40%, so the 100 drained heals 100 × (1 + 5 × 0.4) = 300.
  hero.createBuff(defineBuff({.mark = "lost_hp_more_blood_mark", .mark_arg1 = 1000, .mark_arg2 = 4000}), 5);
  start(drain);
  EXPECT_EQ(hero.health.hp(), 800);
}

TEST_F(Effects, AnAreaReachesEveryoneInItEvenWhenItKills) {
  BattleUnit& hero = ally({}, {.ad = 500});
  // The circle is centred on the nearest foe, at 100. The third stands 110 from there and is still
  // hit, so the reach goes a little past the row's 100; the fourth, 200 away, is outside. The
  // centre itself dies, which must not spare the others.
  const UnitList enemies{&foe({100, 0}, {.hp = 10}), &foe({170, 0}, {.hp = 10}), &foe({210, 0}), &foe({300, 0})};
  BattleUnit& beside = ally({100, 40});
  ASSERT_TRUE(start(
      learn(hero, {.damage_value = FULL_ATTACK}, {.aoe_origin = "targetAOE", .aoe_shape = "circle", .aoe_arg1 = 100})));
  EXPECT_FALSE(enemies[0]->isAlive() || enemies[1]->isAlive());
  EXPECT_EQ(enemies[2]->health.hp(), 500);
  EXPECT_EQ(enemies[3]->health.hp(), 1000);
  EXPECT_EQ(beside.health.hp(), 1000);
}

TEST_F(Effects, KnocksMoveAllButTheFixed) {
  AnimAtkFrameRow frames;
  // The knock-up comes from this frame event, so the action named in the skill's row has to match
  // the one added here.
  frames.actions.add("skill", {.events = {{.time = 0, .knockup = true}}});
  battle.config.put(ANIM_ATK_FRAME_CONFIG, "test_dummy", frames);
  BattleUnit& hero = ally();
  BattleUnit& loose = foe({100, 0});
  BattleUnit& fixed = foe({-100, 0});
  fixed.createBuff(control("fix"), 5);
  ASSERT_TRUE(start(learn(hero, {.target_number = 2}, {.actions = {"skill"}, .knock_back = 400, .knock_up = 50})));
  battle.tick(4);
  EXPECT_TRUE(loose.has(ControlEffect::KNOCKUP));
  EXPECT_GT(loose.position.x, battle.at({130, 0}).x);
  EXPECT_FALSE(fixed.has(ControlEffect::KNOCKUP));
  EXPECT_NEAR(fixed.position.x, battle.at({-100, 0}).x, 2);
}

TEST_F(Effects, OnAttackBuffsComeOncePerCastWithAllTheirExtraTime) {
  BattleUnit& enemy = foe();
  const int buff = defineBuff({});
  // At level 3 the first slot lasts 5 + 2 × 1 = 7 seconds, and the 2 and 1 of extra time set below
  // make 10. The second slot starts inactive, so the first cast leaves one buff.
  Skill& skill = learn(ally(),
                       {.buff_id = {buff, buff},
                        .buff_point = {BUFF_PERFOM_POINT_ON_ATTACK, BUFF_PERFOM_POINT_ON_ATTACK},
                        .buff_time = {5000, -2000},
                        .buff_time_grow = {1000, 1000},
                        .buff_unactive = {0, 1}},
                       {}, 3);
  skill.editModifiers().extra_buff_time = 2;
  skill.setBuffExtraTime(buff, 1);
  start(skill);
  skill.takeEffectOn(enemy);
  ASSERT_THAT(enemy.buff_list, SizeIs(1));
  EXPECT_EQ(enemy.buff_list[0]->timeLeft(), 10);

  skill.activateBuffs();
  skill.editModifiers().buff_limit_count = 1;  // allows one round more than it says
  // The cast above already counts as a round. This start adds both slots, which makes three buffs,
  // and the next adds none.
  start(skill);
  start(skill);
  ASSERT_THAT(enemy.buff_list, SizeIs(3));
  // A negative time in the row stays negative. With growth and extra time added it would read -2 +
  // 2 + 3 = 3 seconds.
  EXPECT_LT(enemy.buff_list[2]->timeLeft(), 0);

  skill.setBuffExtraTime(buff, 0, 4);
  // The second argument replaces its earlier value, while the 4 given as the third stays.
  skill.setBuffExtraTime(buff, 0.5);
  EXPECT_EQ(skill.getBuffExtraTime(buff), 4.5);
}

// Gives buffs of its own on attack, whatever its row names.
struct MarkingTheStruck final : Skill {
  using Skill::Skill;
  void attachBuff(BuffPoint point, BattleUnit* unit) override {
    if (point == BUFF_PERFOM_POINT_ON_ATTACK) marked.push_back(unit);
    Skill::attachBuff(point, unit);
  }
  UnitList marked;
};

TEST_F(Effects, AClassThatGivesOnAttackBuffsOfItsOwnIsAskedOncePerUnitAndCastWithoutARowSlot) {
  static_assert(keepsAttachBuff<Skill>() && !keepsAttachBuff<MarkingTheStruck>());
  BattleUnit& hero = ally();
  BattleUnit& enemy = foe();
  // The downcast holds because the factory is told to build MarkingTheStruck. The test then has to
  // put the skill on the hero's list itself.
  auto& skill = static_cast<MarkingTheStruck&>(engine().skillFactory().createSkill(
      hero, SkillData(battle.config, battle.defineSkill({}), 1, true), skillClass<MarkingTheStruck>("Marking")));
  hero.skill_list.push_back(&skill);
  ASSERT_TRUE(start(skill));
  skill.takeEffectOn(enemy);
  skill.takeEffectOn(enemy);
  ASSERT_TRUE(start(skill));
  skill.takeEffectOn(enemy);
  EXPECT_THAT(skill.marked, ElementsAre(&enemy, &enemy));
}

class SpecialEffects : public SkillFixture {
 protected:
  Skill& special(SkillDataRow row, SpecialEffectPoint point = SPECIAL_EFFECT_POINT_ON_ATTACK_FRAME) {
    // A row that leaves its target unset is aimed at the caster, so it needs nobody else on the
    // field. A row meant for another unit has to name a strategy, as the copying summon does.
    if (row.target_strategy == DEFAULT_SEL) row.target_strategy = CASTER;
    return learn(hero, row, {.specialEffectPoint = point});
  }
  UnitList summons() {
    UnitList units = engine().units().getAliveUnits(CAMP_PLAYER);
    std::erase_if(units, [&](const BattleUnit* unit) { return unit->master != &hero; });
    return units;
  }
  DeckData& deck() { return engine().getDeckData(CAMP_PLAYER); }

  // Created with the fixture, so this unit is already on the field before a test body can change a
  // table or a parameter.
  BattleUnit& hero = ally();
  const int pet = battle.makeCard({.power = 2}).id;
};

TEST_F(SpecialEffects, SummonsStandInAFanBehindTheCaster) {
  start(special({.call_id = {CALL_TYPE_BY_ID, pet, 3},
                 .call_ratio = 5000,
                 .call_distance = 100,
                 .call_time = 2000,
                 .call_degree_range = {0, 0}}));
  const double behind = utils::pointToStdDegree({-2, -1});
  std::vector<double> angles;
  for (const BattleUnit* unit : summons()) {
    const Vec2 way = unit->position - hero.position;
    EXPECT_NEAR(way.length(), 100, 2);
    EXPECT_EQ(unit->health.limit(), 500);
    // Wrapping the difference makes a summon on the far side read as -60 instead of 300.
    angles.push_back(utils::retrictDegreeToStandard(utils::pointToStdDegree(way) - behind));
  }
  using testing::DoubleNear;
  EXPECT_THAT(angles, ElementsAre(DoubleNear(60, 2), DoubleNear(-60, 2), DoubleNear(0, 2)));
  battle.run(5);
  EXPECT_THAT(summons(), SizeIs(0));
  EXPECT_EQ(hero.summoned_count, 0);
}

TEST_F(SpecialEffects, TheCallLimitCountsLivingSummons) {
  // Two a cast with three alive at most: the casts add 2, 1 and 0. A death frees one place, and
  // the last cast fills just that.
  Skill& skill = special({.call_id = {CALL_TYPE_BY_ID, pet, 2}, .call_limit = 3});
  for (int cast = 0; cast < 3; ++cast) start(skill);
  ASSERT_THAT(summons(), SizeIs(3));
  summons()[0]->die();
  start(skill);
  EXPECT_THAT(summons(), SizeIs(3));
}

TEST_F(SpecialEffects, SummonsAreDrawnFromTheTableOrCopied) {
  foe({100, 0}, {.ad = 777});
  start(special({.call_id = {CALL_TYPE_BY_RACE, RACE_UNDEAD, 1}}));
  start(special({.call_id = {CALL_TYPE_BY_POWER, 3, 1}}));
  // The ratio of 1% leaves the copied base attack at 777.
  start(special({.target_strategy = NEAREST_SEL, .call_id = {CALL_TYPE_BY_COPY_TARGET, 0, 1}, .call_ratio = 100}));
  // No card is drawn for race 99, so this cast adds nothing to the three counted below.
  start(special({.call_id = {CALL_TYPE_BY_RACE, 99, 1}}));
  const UnitList made = summons();
  ASSERT_THAT(made, SizeIs(3));
  EXPECT_EQ(made[0]->race, RACE_UNDEAD);
  EXPECT_EQ(made[1]->base_property.power, 3);
  EXPECT_EQ(made[2]->base_property.ad, 777);
}

TEST_F(SpecialEffects, CardsReachTheHandAtOnceOrAfterTheirFlight) {
  start(special({.protal_card_id = {1, pet, 2}}));
  EXPECT_THAT(deck().getHandList(), SizeIs(2));
  start(special({.protal_card_id = {2, pet, 1}}));
  battle.tick(4);
  EXPECT_THAT(deck().getHandList(), SizeIs(2));
  battle.tick();
  EXPECT_THAT(deck().getHandList(), SizeIs(3));
}

// The camp's treasures strengthen what its skills summon, but not the cards that they hand out, nor a summon made at
// the table's strength for the caster's level.
TEST_F(Effects, OnlySummonsHaveTheCampsTreasures) {
  constexpr int PART = 9999;
  // The id joins part and level, 9999 × 100 + 1, to match the component {PART, 1}. The value 5000
  // adds half, which takes a summon from 1000 health to 1500.
  battle.config.put(TREASURE_ITEM_LV_CONFIG, {.id = PART * 100 + 1, .prop_type = {PROP_HP}, .prop_value = {5000}});
  battle.config.put(MAGIC_SUMMON_CONFIG, {.hero_lv = 1});
  battle.params.player.treasure_info_list = {{.components = {{PART, 1}}}};
  const int pet = battle.makeCard().id;
  BattleUnit& hero = ally();
  const SpecialEffectPoint at_frame = SPECIAL_EFFECT_POINT_ON_ATTACK_FRAME;
  start(learn(hero, {.target_strategy = CASTER, .call_id = {CALL_TYPE_BY_ID, pet, 1}, .protal_card_id = {1, pet, 1}},
              {.specialEffectPoint = at_frame}));
  start(learn(hero, {.target_strategy = CASTER, .call_id = {CALL_TYPE_BY_ID_FROM_LEVEL, pet, 1}},
              {.specialEffectPoint = at_frame}));
  std::vector<double> limits;
  for (const BattleUnit* unit : engine().units().getAliveUnits(CAMP_PLAYER)) {
    if (unit->master == &hero) limits.push_back(unit->health.limit());
  }
  EXPECT_THAT(limits, ElementsAre(1500, 1000));
  ASSERT_THAT(engine().getDeckData(CAMP_PLAYER).getHandList(), SizeIs(1));
  EXPECT_EQ(engine().getDeckData(CAMP_PLAYER).getHandList()[0]->baseProperty().hp, 1000);
}

TEST_F(SpecialEffects, LeavingTheStageGivesBackOnlyTheCostThatWasTaken) {
  start(special({.protal_card_id = {1, pet, 1}}));
  const int& cost = deck().getHandList()[0]->variables.power_realtime;
  start(special({.trigger_type = SKL_TRIGGER_ON_STAGE, .target_strategy = PLAYER_HAND_LIST, .card_power = {2, -3}}));
  // The row asks for 3 but the card costs 2, so only 2 is taken. Leaving the stage and then dying
  // must return that once: the cost ends at 2, not at 3 or 4.
  EXPECT_EQ(cost, 0);
  engine().events().fireEvent(EVENT_STAGE_OUT, hero);
  hero.die();
  EXPECT_EQ(cost, 2);
}

TEST_F(SpecialEffects, EnemiesAreConvertedAndFriendsRevived) {
  BattleUnit& enemy = foe();
  BattleUnit& boss = foe({200, 0}, {.type = UNIT_TYPE_BOSS});
  start(special({.control_num = 3}));
  EXPECT_EQ(enemy.camp, CAMP_PLAYER);
  EXPECT_EQ(boss.camp, CAMP_ENEMY);

  // The third dies last, but its power 6 is over the 5 in target_param, so "last" falls on the
  // second, who returns with 40% of 1000.
  const UnitList fallen{&ally({0, 100}), &ally({0, 200}), &ally({0, -100}, {.power = 6})};
  for (BattleUnit* unit : fallen) unit->die();
  battle.run(3);
  start(special({.target_param = 5, .reborn_num = {1, 4000}, .arg2 = "last"}));
  EXPECT_EQ(fallen[1]->health.hp(), 400);
  EXPECT_FALSE(fallen[0]->isAlive() || fallen[2]->isAlive());
}

TEST_F(SpecialEffects, AHealthCostNeverKills) {
  // Takes 30% of the limit, 300 a cast: 500 falls to 200, then to 1 instead of -100. The fury is
  // gained in full both times.
  Skill& costly = special({.fury_up = 30, .hp_cost_type = {HP_COST_BASE_CASTER_HP_LIMIT, -3000}});
  hero.health.set(500);
  start(costly);
  EXPECT_EQ(hero.health.hp(), 200);
  start(costly);
  EXPECT_EQ(hero.health.hp(), 1);
  EXPECT_EQ(hero.gauges.fury(), 60);
  start(special({.hp_cost_type = {HP_COST_BASE_CASTER_HP_LIMIT, 15000}, .hp_cost_limit_break = 1}));
  EXPECT_EQ(hero.health.limit(), 1501);
}

}  // namespace
}  // namespace tarvo::test
