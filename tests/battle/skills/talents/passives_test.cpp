/*
 * Tests passives from two sides. One table learns each passive and reads the field it writes,
 * right away and again after the unit is initialized anew; the other strikes one normal attack and
 * compares the health lost, which shows that the rules use those fields. Both tables hold
 * captureless lambdas that receive the fixture when the test runs, since no unit exists while the
 * tables are built. The remaining tests cover passives that wake buffs, shape a unit during its
 * creation, or wait for a cast.
 */
#include "tests/battle/skills/talents/talent_fixture.h"

namespace tarvo::test {
namespace {

// One passive and the value it must leave behind. Flags and ids are compared as doubles too, so
// true stands for 1.
struct Write {
  std::string skill_class;
  // The same argument arrives in different units, depending on the class: "50" can stay 50, become
  // the ratio 0.5, or become 0.05 as a time in seconds. "2000" becomes 2 seconds where it is a
  // duration.
  double expected;
  // A plain function pointer, so the lambda given here cannot capture anything; all it needs has
  // to come through the fixture.
  double (*read)(TalentFixture& battle);
  // Shared by most rows. A class that takes one argument works with the first and leaves the
  // second alone.
  std::vector<std::string> args = {"50", "2000"};
};

// Puts "t." in front of the expression, so it has to begin with a member of the fixture. A row
// that starts with a free function, such as the one for SetBuffLimitCount, spells out its lambda.
// The expression is evaluated anew at each read.
#define READ(expression) [](TalentFixture& t) -> double { return t.expression; }
// The first two shorthands read fields of the hero himself, the last two the modifiers of one of
// his skills: the normal attack or the ultimate.
#define OFFENCE(field) READ(hero.offence.field)
#define DEFENCE(field) READ(hero.defence.field)
#define ATTACK(field) READ(attack().modifiers().field)
#define ULTIMATE(field) READ(ultimate().modifiers().field)

// Stands in the table for an id that is known once the fixture has defined the ultimate; the test
// swaps it for the real number. It has to stay above the table, which copies it during static
// initialization in order of definition.
const std::string ULTIMATE_ID = "ultimate";

// What the unit's rules and the other classes make of these fields is tested with them.
const Write WRITES[] = {
    {"ActiveArmToAd", 50, OFFENCE(arm_to_ad_ratio)},
    {"ActiveAttackWithRealDamageByAD", 0.5, OFFENCE(attack_with_extra_real_damage_by_ad_ratio)},
    {"ActiveDamageToRealDamage", 50, OFFENCE(damage_to_real_damage_ratio)},
    {"ActiveDeathMark", true, OFFENCE(death_mark_active)},
    {"ActiveExtraCritDamage", 0.5, OFFENCE(extra_crit_damage_ratio)},
    {"ActiveExtraDamageBaseonFoeHeros", 0.5, OFFENCE(extra_damage_each_foe_hero_ratio)},
    {"ActiveLostHpToAttackSpeed", 50, OFFENCE(lost_hp_to_attack_speed_ratio)},
    {"ActiveRobotUltSkillMissiles", 0.05, OFFENCE(ult_skill_bullets_interval)},
    {"ActiveNormalAttackWithExtraDamage", 2000, OFFENCE(luck_normal_attack.luck_times)},
    {"ActiveAttackWithBuff", 2, OFFENCE(attack_with_buff.time)},
    {"AdGrowWithCrit", 50, OFFENCE(ad_grow_with_crit_value)},
    {"ArmorBreakExtraDamage", 0.5, OFFENCE(break_armor_addition)},
    {"ExtraDamageToSomeRace", 0.5, OFFENCE(extra_damage_to_some_race.ratioFor(1, 3)), {"50", "3"}},
    {"ExtraDamageToSpiritFireTarget", 0.5, OFFENCE(extra_damage_to_target_with_spirit_fire_ratio)},
    {"ExtraDamageToStoneTarget", 0.5, OFFENCE(extra_damage_to_stone_target_ratio)},
    {"ExtraDamageToStunTarget", 0.5, OFFENCE(extra_damage_to_stun_target_ratio)},
    {"LowHpWithCritSkill", 0.5, OFFENCE(low_hp_level)},
    {"RobotExtraDamageActive", 0.005, OFFENCE(overload_extra_damage_ratio)},
    {"RobotExtraEnergyActive", 0.5, OFFENCE(overload_extra_energy_ratio)},
    {"SetEnchantExtraRatio", 50, OFFENCE(extra_enchant_ratio)},
    {"ActiveArmToArmp", 50, DEFENCE(arm_to_armp_ratio)},
    {"ActiveArmpToCritResist", 50, DEFENCE(armp_to_crit_resist_ratio)},
    {"ActiveLostHpToArmp", true, DEFENCE(lost_hp_to_armp_open)},
    {"ReduceDamageToOtherRace", 0.5, DEFENCE(reduce_damage_to_some_race.ratioFor(1, 2))},
    {"ReduceDamageToUndead", RACE_UNDEAD, DEFENCE(reduce_damage_to_some_race.race)},
    {"ActiveAttackWithHealMark", 50, ATTACK(heal_mark_chance.value())},
    {"ActiveAttackWithRealDamage", 0.5, ATTACK(attack_with_extra_real_damage_ratio)},
    {"ActiveAttackWithWeak", 50, ATTACK(weak_buff_id)},
    {"ActiveDoubleStealPropertyInSneak", true, ATTACK(double_in_sneak)},
    {"ActiveAdvancedCannon", 0.5, ULTIMATE(advanced_threshold.value())},
    {"ActiveAttachBuffToCasterByTheWay", true, ULTIMATE(active_to_caster_by_the_way)},
    {"ActiveDeathKightReturn", true, ULTIMATE(call_friend_active)},
    {"ActiveExtraHeal", 0.5, ULTIMATE(extra_heal_ratio)},
    {"ActiveExtraZombieCounts", 50, ULTIMATE(extra_count)},
    {"ActiveHealWithBuff", 50, ULTIMATE(heal_with_buff_id)},
    {"ActiveHealWithSelf", 0.5, ULTIMATE(heal_self_ratio)},
    {"ActiveInventionPowerReduce", 50, ULTIMATE(power_reduce_ratio.value())},
    {"ActiveLongerFury", 0.05, ULTIMATE(extra_fury_time)},
    {"ActiveMagicStrengthen", 0.5, ULTIMATE(shield_strengthed_ratio)},
    {"ActiveNightmareExtraBuff", 2, ULTIMATE(extra_buff.time)},
    {"ActiveSkillExtraTarget", 0.2, ULTIMATE(extra_target_damage_ratio.value())},
    {"ActiveSuperball", 20, ULTIMATE(extra_damage_ratio_to_lower_power)},
    {"ActiveUltSkillExtraBuff", 2, ULTIMATE(extra_buff1.time)},
    {"ActiveUltSkillExtraBuff2", 50, ULTIMATE(extra_buff2.id)},
    {"ActiveUltSkillExtraShield", 50, ULTIMATE(shield_life)},
    {"ActiveZombieBuff", true, ULTIMATE(zombie_extra_buff_active)},
    {"ActiveZombieExtraDamage", true, ULTIMATE(zombie_extra_damage_active)},
    {"HealWithHpLimitBreakActive", true, ULTIMATE(hp_limit_break_active)},
    {"ActiveExtraDamageAndBuffUnactive", true, ULTIMATE(extra_damage_enhance_active), {ULTIMATE_ID}},
    {"ActiveSpecificSkillExtraDamage", true, ULTIMATE(extra_damage_enhance_active), {ULTIMATE_ID}},
    {"ActiveRebornExtraHp", 0.3, ULTIMATE(reborn_extra_hp_ratio), {ULTIMATE_ID, "30"}},
    {"ActiveUpperMirrorPuppet", 1.3, ULTIMATE(mirror_extra_ratio), {ULTIMATE_ID, "30"}},
    {"LongerBuffToSpecificSkill", 30, ULTIMATE(extra_buff_time), {ULTIMATE_ID, "30"}},
    {"RyfsProtalCardAdjustPower", -1, ULTIMATE(extra_power_data.value()), {ULTIMATE_ID, "-1"}},
    {"SetSpecificSkillBuffExtraTime", 1.5, READ(ultimate().getBuffExtraTime(7)), {ULTIMATE_ID, "7", "1500"}},
    {"ReduceCdForeverToSpecificSkill", 7, READ(ultimate().cooldown()), {ULTIMATE_ID, "3"}},
    {"SetBuffLimitCount", 50,
     [](TalentFixture& t) -> double { return skillOf(t.hero.skill_list.back())->modifiers().buff_limit_count; }},
    {"SetHeroAwake", true, READ(hero.engine().campLords(CAMP_PLAYER).isAwakened(50))},
};

class PassiveWrite : public TalentFixture, public testing::WithParamInterface<Write> {};

TEST_P(PassiveWrite, ReachesItsFieldInItsUnitAndAgainInANewLife) {
  // A copy, because the parameter is const and the placeholder in first place may have to be
  // replaced.
  auto args = GetParam().args;
  if (args[0] == ULTIMATE_ID) args[0] = text(ultimate_id);
  learnPassive(GetParam().skill_class, args);
  EXPECT_DOUBLE_EQ(GetParam().read(*this), GetParam().expected);
  // The new life must get the value back, and get it once. The cooldown cut by 3 has to read 7
  // again: 10 would mean that the passive was lost, 4 that it was applied on top of itself.
  hero.initialize(true);
  EXPECT_DOUBLE_EQ(GetParam().read(*this), GetParam().expected);
}

// Names come from the class alone, so a second row for the same class would clash with the first.
INSTANTIATE_TEST_SUITE_P(, PassiveWrite, testing::ValuesIn(WRITES),
                         [](const auto& each) { return each.param.skill_class; });

// Buffs that put a unit in the state that a passive looks for.
class OutcomeFixture : public TalentFixture {
 public:
  // Public, because the setup lambdas in the table below reach these ids from outside the class.
  const int stone = control("stone");
  // Recognised by its mark and not by its id, so a buff defined on the spot will do.
  const int spirit_fire = defineBuff({.mark = "spirit_fire"});
  const int sure_crit = defineBuff({.mark = "crit_mark"});
  // Takes a flat 50 off the armour: a unit with 100 is left with 50.
  const int broken_armour = defineBuff({}, {{PROP_ARM, {1, -50}}});
};

// What a normal attack of 100 costs with the passive in place: the hero's on the undead foe, or with `taken` the foe's
// on the hero. `setup` puts the two in the state that the passive looks for.
struct Outcome {
  std::string skill_class;
  std::vector<std::string> args;
  // Health lost by the unit that is struck, exact and not rounded.
  double loss;
  bool taken = false;
  // Null means that the fixture's starting state is already the right one.
  void (*setup)(OutcomeFixture& battle) = nullptr;
};

// Takes a single macro argument. Several statements are separated by semicolons, and a comma is
// fine inside parentheses, but one that stands free or just in braces would split the argument.
#define SETUP(statements) [](OutcomeFixture& t) { statements; }

// Armour of 100 halves a blow: with ActiveDamageToRealDamage at 0 the foe loses 50, at 100 the
// armour is passed by and he loses 100. A critical hit doubles it to 200, and 50 extra makes 250.
// The 30% limit of LowHpWithCritSkill lies at 600 of 2000 health, so 500 gives a critical hit and
// 700 does not. For the Reduce classes the sign matters: -40 leaves 60, while 25 raises the blow
// to 125.
const Outcome OUTCOMES[] = {
    {"ActiveArmToAd", {"0.25"}, 125},
    {"ActiveAttackWithRealDamageByAD", {"30"}, 130},
    {"ActiveExtraDamageBaseonFoeHeros", {"500"}, 105},
    {"ArmorBreakExtraDamage",
     {"50"},
     100,
     false,
     SETUP(t.enemy.data->editBaseProperty().arm = 100;
           t.enemy.createBuff(t.broken_armour, FOREVER))},  // 150 against 50 armour
    {"ArmorBreakExtraDamage",
     {"50"},
     50,
     false,
     SETUP(t.enemy.data->editBaseProperty().arm = 100;
           t.enemy.createBuff(t.bane, FOREVER))},  // it lowers magic resistance
    {"ExtraDamageToStoneTarget", {"50"}, 150, false, SETUP(t.enemy.createBuff(t.stone, FOREVER))},
    {"ExtraDamageToStunTarget", {"50"}, 150, false, SETUP(t.enemy.createBuff(BUFF_STUN, FOREVER))},
    {"ExtraDamageToSpiritFireTarget", {"50"}, 150, false, SETUP(t.enemy.createBuff(t.spirit_fire, FOREVER))},
    {"ExtraDamageToSomeRace", {"50", "3"}, 150},
    {"ExtraDamageToSomeRace", {"50", "1"}, 100},
    {"ExtraDamageToSomeRace", {"50", "-1"}, 150},
    {"ExtraDamageToSomeRace", {"50", "-2"}, 150},
    {"ExtraDamageToSomeRace", {"50", "0"}, 100},
    {"LowHpWithCritSkill", {"30"}, 200, false, SETUP(t.enemy.setHp(500))},
    {"LowHpWithCritSkill", {"30"}, 100, false, SETUP(t.enemy.setHp(700))},
    {"ActiveExtraCritDamage", {"50"}, 250, false, SETUP(t.hero.createBuff(t.sure_crit, FOREVER))},
    {"ActiveDamageToRealDamage", {"100"}, 100, false, SETUP(t.enemy.data->editBaseProperty().arm = 100)},
    {"ActiveDamageToRealDamage", {"0"}, 50, false, SETUP(t.enemy.data->editBaseProperty().arm = 100)},
    {"ReduceDamageToUndead", {"-40"}, 60, true},
    {"ReduceDamageToOtherRace", {"25"}, 125, true},
    {"ReduceDamageToOtherRace", {"25"}, 100, true, SETUP(t.enemy.race = RACE_ORC)},
    {"ActiveArmToArmp", {"1"}, 50, true, SETUP(t.hero.data->editBaseProperty().arm = 100)},
    {"ActiveArmpToCritResist",
     {"1000"},
     100,
     true,
     SETUP(t.enemy.data->editBaseProperty().crit_chance = 100; t.hero.data->editBaseProperty().armp = 1000)},
    {"ActiveArmpToCritResist",
     {"0"},
     200,
     true,
     SETUP(t.enemy.data->editBaseProperty().crit_chance = 100; t.hero.data->editBaseProperty().armp = 1000)},
};

class PassiveOutcome : public OutcomeFixture, public testing::WithParamInterface<Outcome> {};

TEST_P(PassiveOutcome, ShowsInTheHitsOfItsUnit) {
  learnPassive(GetParam().skill_class, GetParam().args);
  // The setup follows the learning, so armour, health and buffs that it changes have to be taken
  // into account at the moment of the hit.
  if (GetParam().setup) GetParam().setup(*this);
  // The passive belongs to the hero either way; `taken` decides whether it is tried in attack or
  // in defence.
  BattleUnit& striker = GetParam().taken ? enemy : hero;
  BattleUnit& struck = GetParam().taken ? hero : enemy;
  const double before = struck.health.hp();
  // Deals the damage of the normal attack directly. Without a cast there is no animation, cooldown
  // or buff point that could affect the loss.
  skillOf(striker.getSkillByIndex(1))->doTakeDamage(striker, struck);
  EXPECT_EQ(before - struck.health.hp(), GetParam().loss);
}

// Several classes have more than one row, so the index is added to keep the names unique.
INSTANTIATE_TEST_SUITE_P(, PassiveOutcome, testing::ValuesIn(OUTCOMES),
                         [](const auto& each) { return each.param.skill_class + "_" + std::to_string(each.index); });

using Passives = TalentFixture;

TEST_F(Passives, WakeDormantBuffs) {
  for (const std::string name : {"ActiveSpecificSkillBuff", "ActiveExtraDamageAndBuffUnactive"}) {
    SkillDataRow row = giving(boon, 5000);
    // Marks the buff as dormant: the skill can be cast, but gives nothing until a passive wakes
    // it.
    row.buff_unactive = {1};
    Skill& dormant = learn(hero, row);
    start(dormant);
    EXPECT_FALSE(hero.hasBuff(boon));
    learnPassive(name, {text(dormant.id())});
    // The same skill is cast again, so the passive has to change one that was learnt before it.
    start(dormant);
    EXPECT_TRUE(hero.hasBuff(boon)) << name;
    // The second class must begin without the boon, or its first check would fail.
    hero.removeAllBuffs();
  }
}

// Here the passives are part of the unit's skill list and take effect while it is created, not
// learnt by a finished unit as elsewhere.
TEST_F(Passives, ChangeTheUnitAsItIsBuilt) {
  // Defines the skill and returns its id without teaching it to anyone.
  const auto passive = [this](const std::string& name, int argument) {
    return battle.defineSkill(withArgs({.trigger_type = SKL_TRIGGER_PASSVIE}, {text(argument)}), {.skill_class = name});
  };
  SkillDataRow row = giving(boon, 5000);
  row.buff_unactive = {1};
  const int dormant = battle.defineSkill(row), extra = battle.defineSkill({}), new_attack = battle.defineSkill({});
  BattleUnit& unit =
      ally({0, 200}, {.arm = 20,
                      .normal_attack = dormant,
                      .skills = {ultimate_id, passive("AddHpForArm", 3), passive("AddSpecificSkill", extra),
                                 passive("ActiveAttackBuff", 0), passive("ReplaceNormalAttackSkill", new_attack)}});
  // AddHpForArm gives 3 health for each point of armour: 1000 + 20 * 3 = 1060.
  EXPECT_EQ(unit.health.limit(), 1060);
  EXPECT_TRUE(unit.getSkillById(extra) && unit.getSkillById(new_attack));
  EXPECT_FALSE(skillOf(unit.getSkillByIndex(1))->opened);
  // The replaced attack is closed but stays in its slot, so it can be triggered by hand to show
  // that ActiveAttackBuff has woken its boon.
  unit.getSkillByIndex(1)->triggerSkill();
  EXPECT_TRUE(unit.hasBuff(boon));
}

TEST_F(Passives, SomeActOnlyOnceTheyAreCast) {
  // Learnt as blows and not as passives: knowing them changes nothing, as the first two checks
  // confirm, and the cast writes the fields.
  Skill& poison = learnBlow("ActiveAttackWithBuff", {text(bane)});
  Skill& charm = learnBlow("ActiveControlKiller");
  EXPECT_EQ(hero.offence.attack_with_buff.id, 0);
  EXPECT_FALSE(hero.offence.enchant_active);
  EXPECT_EQ(lossFrom(poison), 0);
  EXPECT_EQ(lossFrom(charm), 100);
  // No duration was given, so the buff that attacks carry has no end.
  EXPECT_EQ(hero.offence.attack_with_buff.time, FOREVER);
  EXPECT_TRUE(hero.offence.enchant_active);
}

TEST_F(Passives, OnlyNormalAttacksCarryTheAttackBuff) {
  learnPassive("ActiveAttackWithBuff", {text(bane), "2000"});
  // A blow without a class of its own hits the same enemy first, so the bane found later must come
  // from the normal attack.
  learnBlow("").doTakeDamage(hero, enemy);
  EXPECT_FALSE(enemy.hasBuff(bane));
  attack().doTakeDamage(hero, enemy);
  ASSERT_TRUE(enemy.hasBuff(bane));
  EXPECT_EQ(enemy.getBuffById(bane)->timeLeft(), 2);
}

TEST_F(Passives, StrengthPhysShieldTellsItsUnitsShields) {
  double heard = 0;
  // Registered before the passive is learnt, because the event is fired during the learning and
  // would be missed afterwards. The 25 arrives as the ratio 0.25.
  engine().events().registerEvent(EVENT_SKILL_STRENGTHEN, listener, [&](BattleUnit&, double value) { heard = value; });
  learnPassive("StrengthPhysShield", {"25"});
  EXPECT_EQ(heard, 0.25);
}

}  // namespace
}  // namespace tarvo::test
