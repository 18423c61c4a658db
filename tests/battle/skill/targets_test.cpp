/*
 * Checks which units a skill chooses and which message a refused cast gives. The tests place
 * units, learn a skill on the hero, then call selectTarget() or canCastWithTarget() and read
 * target_list, target or the message. None of them lets battle time pass, so buffs and cooldowns
 * stay as they were set. Positions, health and buffs have to be in place before the selection that
 * should see them, and the hero keeps the skills it learnt earlier in the same test.
 */
#include "tests/battle/skill/skill_fixture.h"

namespace tarvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Targets : public SkillFixture {
 protected:
  // Every call learns a new skill, so no selection starts from the targets of an earlier one. The
  // result is a copy of the skill's list. Passing an empty card row drops the reach of 400.
  UnitList select(const SkillDataRow& data, const CardSkillRow& info = {.target_max_range = 400}) {
    Skill& skill = learn(hero, data, info);
    skill.selectTarget();
    return {skill.target_list.begin(), skill.target_list.end()};
  }

  BattleUnit& hero = ally();
};

TEST_F(Targets, EachStrategyPicksItsUnit) {
  BattleUnit& near = foe({100, 0}, {.hp = 500, .ad = 300, .attack_range = 90});
  BattleUnit& wounded = foe({-200, 0}, {.hp = 3000, .ad = 200, .race = 2, .attack_range = 400});
  BattleUnit& far = foe({300, 0}, {.ad = 50, .mate = GENDER_FEMALE});
  // Has the most health but stands beyond the reach of 400, so STRONGEST_SEL must pass it over in
  // the table. The last check of this test drops the reach and then expects this foe, known by its
  // 9000 health.
  foe({900, 0}, {.hp = 9000});
  // Leaves it at half its health, the lowest share, yet with 1500 points, the most in reach. That
  // separates WEAKEST_SEL, which goes by the share, from WEAKEST_HP_SEL, which goes by the points
  // and takes the foe with 500.
  wounded.health.set(1500);
  // KILLER and SECTOR depend on the caster's own state, so its killer and the direction it faces
  // are set before the table runs.
  hero.killer = &far;
  hero.std_degree = utils::pointToStdDegree(wounded.phys_position - hero.phys_position);

  // The foes differ in health, ad, range, race and mate, so that each row has a single right
  // answer. HIGHEST_ATTACK gives `far`, whose ad of 50 is the lowest in reach.
  const std::pair<SkillDataRow, BattleUnit*> cases[] = {
      {{.target_strategy = NEAREST_SEL}, &near},
      {{.target_strategy = FARTHEST}, &far},
      {{.target_strategy = WEAKEST_SEL}, &wounded},
      {{.target_strategy = WEAKEST_HP_SEL}, &near},
      {{.target_strategy = STRONGEST_SEL}, &wounded},
      {{.target_strategy = HIGHEST_ATTACK}, &far},
      {{.target_strategy = LONGEST_RANGE}, &wounded},
      {{.target_strategy = SHORTEST_RANGE}, &near},
      {{.target_strategy = SECTOR}, &wounded},
      {{.target_strategy = SPECIFIC_RACE, .target_param = 2}, &wounded},
      {{.target_strategy = SPECIFIC_MATE, .target_param = int{GENDER_FEMALE}}, &far},
      {{.target_strategy = KILLER}, &far},
      {{.target_strategy = CASTER}, &hero},
      {{.target_strategy = BASE_ONLY}, engine().units().firstBase(CAMP_ENEMY)},
      {{.target_race = 2}, &wounded},
      {{.target_strategy = WEAKEST_SEL, .target_race = -2}, &near},  // every race but 2
      {{.target_mate = GENDER_FEMALE}, &far},
      {{.target_filter = {TARGET_FILTER_EXCEPT_TANK}}, &wounded},
      {{.target_param = fmt::format("{}_{}", int{TARGET_FILTER_TYPE_HERO_UNIT_ID}, far.data->unit_id)}, &far},
  };
  // A short reach asks for the neighbours, a long one walks the camp.
  for (const double neighbour_range : {600.0, 100.0}) {
    // The reach of 400 lies within 600 but not within 100, so the table runs once over the
    // neighbours and once over the camp. Both ways have to choose the same units.
    hero.neighbour_range = neighbour_range;
    for (const auto& [row, expected] : cases) {
      EXPECT_THAT(select(row), ElementsAre(expected)) << "strategy " << row.target_strategy << ", " << neighbour_range;
    }
  }
  EXPECT_THAT(select({.target_strategy = MASTER}), IsEmpty());
  EXPECT_EQ(select({.target_strategy = ALL_ENEMYS}).size(), 4u);
  EXPECT_THAT(select({.target_strategy = STRONGEST_SEL}, {}),
              ElementsAre(testing::ResultOf([](const BattleUnit* unit) { return unit->health.hp(); }, 9000)));
}

TEST_F(Targets, SoldiersRankAsIfTheyStoodFurtherOff) {
  BattleUnit& far = foe({320, 0});
  BattleUnit& soldier = foe({0, 25}, {.type = UNIT_TYPE_LITTLE});
  BattleUnit& near = foe({-300, 0});
  Skill& skill =
      learn(hero, {.target_type = SKL_TARGET_TYPE_HERO_AND_LITTLE, .target_number = 3}, {.target_max_range = 400});
  // Moved after the skill was learnt, so the ranking has to use the position at the time of the
  // selection. The soldier, really 25 away, comes after the hero at 300 and before the one at 340,
  // so it counts as standing somewhere between them.
  teleport(far, battle.at({340, 0}));
  skill.selectTarget();
  EXPECT_THAT(skill.target_list, ElementsAre(&near, &soldier, &far));
  // The main target is the last entry of the list, here the furthest, and not the first.
  EXPECT_EQ(skill.target, &far);
}

TEST_F(Targets, TheNearestStrategyKeepsTheCastersTargetWhileItIsInReach) {
  BattleUnit& near = foe({100, 0});
  hero.target = &foe({300, 0});
  // The foe at 100 is nearer, but the hero already has a target at 300, inside the reach of 400.
  // With a reach of 200 that target is out and the nearest foe takes its place.
  EXPECT_THAT(select({}), ElementsAre(hero.target));
  EXPECT_THAT(select({}, {.target_max_range = 200}), ElementsAre(&near));
}

TEST_F(Targets, ARangeOfNothingReachesOnlyTheUnitsThatTouchTheCaster) {
  const auto without_range = [this](const SkillDataRow& data) -> Skill& {
    const int id = battle.defineSkill(data);
    // This is a copy of the stored row, so the changed range counts only once it is put back, and
    // that has to happen before addSkill() builds the skill from it.
    CardSkillRow info = *battle.config.read(SKILL_INFO_CONFIG, id);
    info.target_max_range = 0;
    battle.config.put(SKILL_INFO_CONFIG, info);
    return *skillOf(hero.addSkill(id, 1, true));
  };
  BattleUnit& touching = foe({20, 0});
  foe({100, 0});
  // Two targets are allowed and two foes exist, but only the one at 20 touches the caster, so the
  // list stays at one.
  Skill& nearest = without_range({.target_number = 2});
  nearest.selectTarget();
  EXPECT_THAT(nearest.target_list, ElementsAre(&touching));
  EXPECT_EQ(nearest.max_range_sq, std::numeric_limits<double>::infinity());  // areas and counts are unbounded

  touching.die();
  // The foe at 100 is alive in both checks. The nearest strategy finds nobody to aim at, while
  // ALL_ENEMYS has targets and is refused for the distance.
  EXPECT_EQ(refusal(nearest), "CAST_NO_TARGET");
  EXPECT_EQ(refusal(without_range({.target_strategy = ALL_ENEMYS})), "CAST_TOO_FAR");
}

TEST_F(Targets, RandomTargetsAreDrawnWhenTheCastStarts) {
  for (int i = 1; i <= 5; ++i) foe({60.0 * i, 0});
  Skill& skill = learn(hero, {.target_strategy = RANDOM, .target_number = 2});
  ASSERT_TRUE(skill.canCastWithTarget());
  // The check before the cast keeps all five candidates and leaves the choice open. Starting the
  // cast makes five draws, one for each candidate, and cuts the list to two with the main target
  // last.
  EXPECT_EQ(skill.target_list.size(), 5u);
  const auto draws = engine().random().draws();
  skill.triggerSkill();
  EXPECT_EQ(engine().random().draws() - draws, 5u);
  EXPECT_THAT(skill.target_list, ElementsAre(testing::Ne(skill.target), skill.target));
}

TEST_F(Targets, ASingleHealIsNotWastedOnTheHealthy) {
  const SkillDataRow mend{.target_strategy = WEAKEST_SEL, .target_camp = 1, .damage_type = DAMAGE_TYPE_HEAL};
  // The hero has full health, so a single heal finds no one. With an area around the target it is
  // chosen all the same, and one missing point is enough for the single heal.
  EXPECT_THAT(select(mend), IsEmpty());
  EXPECT_THAT(select(mend, {.aoe_origin = "targetAOE"}), ElementsAre(&hero));
  hero.health.set(999);
  EXPECT_THAT(select(mend), ElementsAre(&hero));
}

TEST_F(Targets, RefusalsSayWhy) {
  BattleUnit& enemy = foe({200, 0}, {.power = 5});
  // An `inverted` of "ops" turns the requirement round: one friendly hero is asked for in vain,
  // while the same row with "ops" passes.
  const auto requiring = [](CastRequirement kind, Arg number, Arg inverted = {}) {
    return SkillDataRow{.trigger_require_type = kind, .trigger_require_arg1 = number, .trigger_require_arg2 = inverted};
  };
  // An empty message means that the cast may start. The hero is alone on its side and is not
  // counted itself, so PLAYER_HERO_NUM 1 fails while ENEMY_HERO_NUM 1 passes, and BOTH_HERO_NUM 2
  // finds just the one foe. The foe's power of 5 is one above the limit of 4.
  const std::pair<SkillDataRow, std::string_view> cases[] = {
      {{}, ""},
      {{.skill_chance = -1}, "CAST_CHANCE"},
      {{.cd = 1000, .trigger_type = SKL_TRIGGER_COUNT_DOWN}, "CAST_NO_CD"},
      {{.trigger_type = SKL_TRIGGER_FULLPOWER}, "CAST_NO_FULL_POWER"},
      {{.trigger_type = SKL_TRIGGER_ENERGY}, "CAST_NO_FULL_ENERGY"},
      {{.target_race = 4}, "CAST_NO_TARGET"},
      {{.target_race = 4, .target_param = "trigger_without_target"}, ""},
      {{.target_strategy = PLAYER_HAND_LIST}, ""},
      {requiring(SKL_REQUIRE_HP_UP, 50), ""},
      {requiring(SKL_REQUIRE_HP_LOW, 50), "CAST_NO_REQUIRE"},
      {requiring(SKL_REQUIRE_PLAYER_HERO, "test_dummy"), ""},
      {requiring(SKL_REQUIRE_PLAYER_HERO_NUM, 1), "CAST_NO_REQUIRE"},
      {requiring(SKL_REQUIRE_PLAYER_HERO_NUM, 1, "ops"), ""},
      {requiring(SKL_REQUIRE_ENEMY_HERO_NUM, 1), ""},
      {requiring(SKL_REQUIRE_BOTH_HERO_NUM, 2), "CAST_NO_REQUIRE"},
      {requiring(SKL_REQUIRE_SPECIFIC_RACE, 1), "CAST_NO_REQUIRE"},
      {requiring(SKL_REQUIRE_ENEMY_SPECIFIC_RACE, 1), ""},
      {requiring(SKL_REQUIRE_GRAVEY_NOT_EMPTY, 0), "CAST_NO_REQUIRE"},
      {requiring(SKL_REQUIRE_FRIEND_AND_ENEMY_IN_RANGE, 0), "CAST_NO_REQUIRE"},
      {requiring(SKL_REQUIRE_TARGET_HP_LOW, 50), "CAST_HP_UP"},
      {requiring(SKL_REQUIRE_TARGET_HP_LOW, 100, "ops"), "CAST_HP_LOW"},
      {requiring(SKL_REQUIRE_POWER_NO_MORE_THAN, 4), "CAST_POWER_NOT_REQUIRE"},
      {requiring(SKL_REQUIRE_POWER_NO_MORE_THAN, 4, "ops"), ""},
  };
  // `one` refers into the array, so the pointer difference is the index of the failing row.
  for (const auto& one : cases) EXPECT_EQ(refusal(learn(hero, one.first)), one.second) << "case " << &one - cases;

  EXPECT_EQ(refusal(learn(hero, {.target_strategy = ALL_ENEMYS}, {.target_max_range = 100})), "CAST_TOO_FAR");
  Skill& skill = learn(hero, {});
  Skill& attack = learn(hero, {}, {.actions = {"attack"}});
  // The buffs pile up to show which refusal wins. Silence hides the untargetable foe for the skill
  // but leaves the attack alone, and stun stops the attack too. The caster's own state is thus
  // reported before that of its target.
  enemy.createBuff(BUFF_STEALTH, 1);
  EXPECT_EQ(refusal(skill), "CAST_UNTARGETABLE");
  hero.createBuff(BUFF_SILENCE, 1);
  EXPECT_EQ(refusal(skill), "CAST_SILENCE");
  EXPECT_EQ(refusal(attack), "CAST_UNTARGETABLE");
  hero.createBuff(BUFF_STUN, 1);
  EXPECT_EQ(refusal(attack), "CAST_STUN");
}

// The counts leave out the caster whatever it is: a soldier or a dead hero is not one of the living heroes.
TEST_F(Targets, HeroCountsLeaveOutTheCasterOnlyWhenItIsOne) {
  BattleUnit& soldier = ally({-50, 0}, {.type = UNIT_TYPE_LITTLE});
  foe();
  const auto requiring = [](CastRequirement kind, int number) {
    return SkillDataRow{.trigger_require_type = kind, .trigger_require_arg1 = number};
  };
  // Cast by the hero, the counts see no other friendly hero, and one hero on both sides together.
  // Cast by the soldier they include the hero, which gives 1 and 2 and meets both requirements.
  for (BattleUnit* caster : {&hero, &soldier}) {
    const bool by_hero = caster == &hero;
    EXPECT_EQ(refusal(learn(*caster, requiring(SKL_REQUIRE_PLAYER_HERO_NUM, 1))), by_hero ? "CAST_NO_REQUIRE" : "");
    EXPECT_EQ(refusal(learn(*caster, requiring(SKL_REQUIRE_BOTH_HERO_NUM, 2))), by_hero ? "CAST_NO_REQUIRE" : "");
  }
}

// The behaviour tree asks this before each check of an attack at the caster's target.
TEST_F(Targets, ATooFarRefusalIsForetoldOnlyWhenTheCheckWouldChangeNothing) {
  BattleUnit& far = foe({300, 0});
  BattleUnit& near = foe({50, 0});
  Skill& skill = learn(hero, {}, {.target_max_range = 100});
  EXPECT_FALSE(skill.refusesOutOfReach(far));  // the check would aim at it first
  EXPECT_EQ(skill.canCastWithTarget({.target = &far}).message, "CAST_TOO_FAR");
  // The same question now gets true, because the refused check has left the skill aimed at `far`
  // and a second one would end the same way.
  EXPECT_TRUE(skill.refusesOutOfReach(far));
  EXPECT_THAT(skill.target_list, ElementsAre(&far));

  EXPECT_FALSE(skill.refusesOutOfReach(near));
  EXPECT_TRUE(skill.canCastWithTarget({.target = &near}));
  EXPECT_FALSE(skill.refusesOutOfReach(near));  // in reach

  // A check that may draw for its chance, or that charges from afar, is never passed over.
  Skill& chancy = learn(hero, {.skill_chance = 5000}, {.target_max_range = 100});
  Skill& charging = learn(hero, {}, {.target_max_range = 100, .charge_range = 500});
  for (Skill* other : {&chancy, &charging}) {
    // Aiming first puts both skills where the plain one above answered true, so the false can come
    // only from the chance or the charge.
    other->aimAt(&far);
    EXPECT_FALSE(other->refusesOutOfReach(far));
  }
}

TEST_F(Targets, APreviewDrawsNothingAndKeepsTheTargets) {
  foe();
  // The chance is so low that a real check would have to draw for it. The preview answers true
  // without a draw and leaves the list as it was after learning, with the caster in it.
  Skill& skill = learn(hero, {.skill_chance = 1});
  const auto draws = engine().random().draws();
  EXPECT_TRUE(skill.previewHandCast());
  EXPECT_EQ(engine().random().draws(), draws);
  EXPECT_THAT(skill.target_list, ElementsAre(&hero));
}

}  // namespace
}  // namespace tarvo::test
