// Passives that change another skill of their unit: its normal attack, its ultimate, or the one whose id is arg2.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// `row` is the passive's own.
using Change = void (*)(Skill& skill, const SkillDataRow& row);

// Slot and change are template arguments, so each combination is a plain function of the passive,
// which is the form the table below takes. An empty slot means that nothing happens.
template <int SLOT, Change CHANGE>
void inSlot(Skill& passive) {
  if (Skill* skill = skillOf(passive.caster().getSkillByIndex(SLOT))) CHANGE(*skill, passive.data());
}
template <Change CHANGE>
constexpr auto attack = inSlot<1, CHANGE>;
template <Change CHANGE>
constexpr auto ultimate = inSlot<2, CHANGE>;
// arg2 is spent on the skill's id here. A change used with it must take its value from arg3 or
// arg4; the default argument of set would read the id as the value.
template <Change CHANGE>
void named(Skill& passive) {
  const SkillDataRow& row = passive.data();
  forEachSkillWithId(passive.caster(), row.arg2.integer(), [&row](Skill& skill) { CHANGE(skill, row); });
}
template <Change CHANGE>
void everySkill(Skill& passive) {
  // Goes through the whole skill_list without leaving any slot out, so every slot in it must hold
  // a skill.
  for (SkillSlot* slot : passive.caster().skill_list) CHANGE(skillOf(*slot), passive.data());
}

using Mods = SkillModifiers;
constexpr auto ARG2 = &SkillDataRow::arg2;
constexpr auto ARG3 = &SkillDataRow::arg3;

int whole(const Arg& arg) { return arg.integer(); }
// Turns a bonus into a factor that can be multiplied with directly: a share of 0.2 becomes 1.2.
double onePlusPercent(const Arg& arg) { return 1 + percent(arg); }

// FIELD is the modifier to write, UNIT converts the raw argument, and ARG says which argument to
// read. The value is assigned, not added, so if two passives set the same field the one that runs
// last wins.
template <auto FIELD, auto UNIT, auto ARG = ARG2>
void set(Skill& skill, const SkillDataRow& row) {
  skill.editModifiers().*FIELD = UNIT(row.*ARG);
}

// The row isn't needed, but the parameter must stay so that the function fits Change.
template <bool Mods::*FLAG>
void turnOn(Skill& skill, const SkillDataRow&) {
  skill.editModifiers().*FLAG = true;
}

template <Mods::TimedBuff Mods::*FIELD>
void setBuff(Skill& skill, const SkillDataRow& row) {
  // The time is written in milliseconds and stored in seconds: 2500 in arg3 becomes 2.5.
  skill.editModifiers().*FIELD = {row.arg2.integer(), milliseconds(row.arg3)};
}

void wakeBuffs(Skill& skill, const SkillDataRow&) { skill.activateBuffs(); }

// For rows whose skill has both sleeping buffs and an extra damage bonus; it does the work of
// wakeBuffs and of turning on extra_damage_enhance_active in one passive.
void wakeBuffsAndExtraDamage(Skill& skill, const SkillDataRow&) {
  skill.activateBuffs();
  skill.editModifiers().extra_damage_enhance_active = true;
}

// arg2 has already chosen the skill, so the buff comes from arg3 and its added time from arg4.
void lengthenOneBuff(Skill& skill, const SkillDataRow& row) {
  skill.setBuffExtraTime(row.arg3.integer(), milliseconds(row.arg4));
}

// MagicCounter reads all three: the flag lets an enemy death turn its ball super, and the ratios
// size the added hit, "lower" for targets with less power than the caster and "upper" for the
// others.
void armSuperBall(Skill& skill, const SkillDataRow& row) {
  skill.editModifiers().can_active_super_ball = true;
  skill.editModifiers().extra_damage_ratio_to_upper_power = percent(row.arg2);
  skill.editModifiers().extra_damage_ratio_to_lower_power = percent(row.arg3);
}

void addShield(Skill& skill, const SkillDataRow& row) {
  // Worked out once, from the base attack at the time the passive runs: 200 at a share of 1.5
  // gives 300. Later changes of attack don't move it.
  skill.editModifiers().shield_life = skill.caster().base_property.ad * percent(row.arg2);
}

// Joins two skills: the normal attack gets the chance to put the mark on the caster, and the
// ultimate gets the order to remove it. The chance stays per hundred, as the roll in
// AttackWithHealMark expects.
void armHealMark(Skill& passive) {
  attack<set<&Mods::heal_mark_chance, asGiven>>(passive);
  ultimate<turnOn<&Mods::clean_healmark_active>>(passive);
}

// Grouped by the skill that is changed: slot 1, slot 2, then the one named by arg2.
// ActiveNightmareExtraBuff stands among the ultimates but changes every skill. The converter in an
// entry fixes the scale of its argument, so it must fit the numbers in the rows: percent and
// tenThousandths differ by a factor of a hundred.
constexpr std::array CLASSES{
    passive("ActiveAttackBuff", attack<wakeBuffs>),
    passive("ActiveAttackWithHealMark", armHealMark),
    passive("ActiveAttackWithRealDamage", attack<set<&Mods::attack_with_extra_real_damage_ratio, percent>>),
    passive("ActiveAttackWithWeak", attack<set<&Mods::weak_buff_id, whole>>),
    passive("ActiveDoubleStealPropertyInSneak", attack<turnOn<&Mods::double_in_sneak>>),

    passive("ActiveAdvancedCannon", ultimate<set<&Mods::advanced_threshold, percent>>),
    passive("ActiveAttachBuffToCasterByTheWay", ultimate<turnOn<&Mods::active_to_caster_by_the_way>>),
    passive("ActiveDeathKightReturn", ultimate<turnOn<&Mods::call_friend_active>>),
    passive("ActiveExtraHeal", ultimate<set<&Mods::extra_heal_ratio, percent>>),
    passive("ActiveExtraZombieCounts", ultimate<set<&Mods::extra_count, whole>>),
    passive("ActiveHealWithBuff", ultimate<set<&Mods::heal_with_buff_id, whole>>),
    passive("ActiveHealWithSelf", ultimate<set<&Mods::heal_self_ratio, percent>>),
    passive("ActiveInventionPowerReduce", ultimate<set<&Mods::power_reduce_ratio, asGiven>>),
    passive("ActiveLongerFury", ultimate<set<&Mods::extra_fury_time, milliseconds>>),
    passive("ActiveMagicStrengthen", ultimate<set<&Mods::shield_strengthed_ratio, percent>>),
    passive("ActiveNightmareExtraBuff", everySkill<setBuff<&Mods::extra_buff>>),
    passive("ActiveSkillExtraTarget", ultimate<set<&Mods::extra_target_damage_ratio, tenThousandths, ARG3>>),
    passive("ActiveSuperball", ultimate<armSuperBall>),
    passive("ActiveUltSkillExtraBuff", ultimate<setBuff<&Mods::extra_buff1>>),
    passive("ActiveUltSkillExtraBuff2", ultimate<setBuff<&Mods::extra_buff2>>),
    passive("ActiveUltSkillExtraShield", ultimate<addShield>),
    passive("ActiveZombieBuff", ultimate<turnOn<&Mods::zombie_extra_buff_active>>),
    passive("ActiveZombieExtraDamage", ultimate<turnOn<&Mods::zombie_extra_damage_active>>),
    passive("HealWithHpLimitBreakActive", ultimate<turnOn<&Mods::hp_limit_break_active>>),

    passive("ActiveExtraDamageAndBuffUnactive", named<wakeBuffsAndExtraDamage>),
    passive("ActiveRebornExtraHp", named<set<&Mods::reborn_extra_hp_ratio, percent, ARG3>>),
    passive("ActiveSpecificSkillBuff", named<wakeBuffs>),
    passive("ActiveSpecificSkillExtraDamage", named<turnOn<&Mods::extra_damage_enhance_active>>),
    passive("ActiveUpperMirrorPuppet", named<set<&Mods::mirror_extra_ratio, onePlusPercent, ARG3>>),
    passive("LongerBuffToSpecificSkill", named<set<&Mods::extra_buff_time, asGiven, ARG3>>),
    passive("RyfsProtalCardAdjustPower", named<set<&Mods::extra_power_data, whole, ARG3>>),
    passive("SetSpecificSkillBuffExtraTime", named<lengthenOneBuff>),
};

}  // namespace

// Callers get a view of the constant table and no copy.
std::span<const SkillClass> skills::enhancers() { return CLASSES; }

}  // namespace tarvo
