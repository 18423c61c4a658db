/*
 * Ties each property's member of PropertySet to its index in table rows, its names and its two
 * flags, through one constant table. The two findProperty overloads search that table by key or by
 * id, and the four helpers at the end go through them, turning a null result into 0, an empty
 * string or false. Filling a set from a table row walks the same table. Nothing here changes at
 * run time, so the pointers and views handed out stay valid for the whole run.
 */
#include "battle/unit/property.h"

#include <algorithm>

#include "config/client_localize.h"

namespace tarvo {

using P = PropertySet;
// The set must hold nothing but doubles, one for each row: 37 of them, 296 bytes with 8-byte
// doubles. A member added to PropertySet stops the build here until PROPERTY_COUNT is raised, and
// its row has to be added with it, because the array would fill a row left out with a null member
// pointer.
static_assert(sizeof(PropertySet) == PROPERTY_COUNT * sizeof(double), "every property needs its row below");

// The header's extern declaration gives this constexpr array external linkage; without it the
// array would be private to this file. The columns are those of PropertyField, in order. The last
// two flags are independent: speed and crit_damage are plain values that do not grow, hp is one
// that does, and no ratio grows. The searches below do not depend on the order of the rows, but
// code that walks the table sees the properties in it.
constexpr std::array<PropertyField, PROPERTY_COUNT> PROPERTY_FIELD{{
    {&P::speed, PROP_SPEED, "speed", "HERO_PROPERTY_FIELD_SPEED", "speed", false, true},
    {&P::hp, PROP_HP, "hp", "HERO_PROPERTY_FIELD_HP", "hp", true, true},
    {&P::ad, PROP_AD, "ad", "HERO_PROPERTY_FIELD_AD", "ad", true, true},
    {&P::ap, PROP_AP, "ap", "HERO_PROPERTY_FIELD_AP", "ap", true, true},
    {&P::arm, PROP_ARM, "arm", "HERO_PROPERTY_FIELD_ARM", "arm", true, true},
    {&P::armp, PROP_ARMP, "armp", "HERO_PROPERTY_FIELD_ARMP", "armp", true, true},
    {&P::hit, PROP_HIT, "hit", "HERO_PROPERTY_FIELD_HIT", "hit", true, true},
    {&P::dodge, PROP_DODGE, "dodge", "HERO_PROPERTY_FIELD_DODGE", "dodge", true, true},
    {&P::crit_chance, PROP_CRIT_CHANCE, "crit_chance", "HERO_PROPERTY_FIELD_CRITCHANCE", "critChance", true, true},
    {&P::crit_damage, PROP_CRIT_DAMAGE, "crit_damage", "HERO_PROPERTY_FIELD_CRITDAMAGE", "critDamage", false, true},
    {&P::crit_resist, PROP_CRIT_RESIST, "crit_resist", "HERO_PROPERTY_FIELD_CRITRESIST", "critResist", true, true},
    {&P::suck_blood, PROP_SUCK_BLOOD, "suck_blood", "HERO_PROPERTY_FIELD_SUCKBLOOD", "suckBlood", false, true},
    {&P::hp_gain_rate, PROP_HP_GAIN_RATE, "hp_gain_rate", "HERO_PROPERTY_FIELD_HPGAINRATE", "HpGainRate", false, true},
    {&P::atk_speed_acc_ratio, PROP_ATK_SPEED_ACC_RATIO, "atk_speed_acc_ratio", "HERO_PROPERTY_FIELD_ADSPEEDPERVALUE",
     "AdSpeedPerValue", false, false},
    {&P::extra_final_damage_ratio, PROP_EXTRA_FINAL_DAMAGE_RATIO, "extra_final_damage_ratio",
     "HERO_PROPERTY_FIELD_HURTPERVALUE", "HurtPerValue", false, false},
    {&P::extra_final_heal_ratio, PROP_EXTRA_FINAL_HEAL_RATIO, "extra_final_heal_ratio",
     "HERO_PROPERTY_FIELD_CAREPERVALUE", "CarePerValue", false, false},
    {&P::phys_dec_hurt_ratio, PROP_PHYS_DEC_HURT_RATIO, "phys_dec_hurt_ratio", "HERO_PROPERTY_FIELD_DECPHYSICSPERVALUE",
     "DecPhysicsPerValue", false, false},
    {&P::magic_dec_hurt_ratio, PROP_MAGIC_DEC_HURT_RATIO, "magic_dec_hurt_ratio",
     "HERO_PROPERTY_FIELD_DECMAGICPERVALUE", "DecMagicPerValue", false, false},
    {&P::extra_dodge_ratio, PROP_EXTRA_DODGE_RATIO, "extra_dodge_ratio", "HERO_PROPERTY_FIELD_DODGEPERVALUE",
     "DodgePerValue", false, false},
    {&P::extra_hit_ratio, PROP_EXTRA_HIT_RATIO, "extra_hit_ratio", "HERO_PROPERTY_FIELD_HITPERVALUE", "HitPerValue",
     false, false},
    {&P::extra_crit_chance_ratio, PROP_EXTRA_CRIT_CHANCE_RATIO, "extra_crit_chance_ratio",
     "HERO_PROPERTY_FIELD_CRITCHANCEPERVALUE", "CritChancePerValue", false, false},
    {&P::extra_crit_resist_ratio, PROP_EXTRA_CRIT_RESIST_RATIO, "extra_crit_resist_ratio",
     "HERO_PROPERTY_FIELD_BECRITCHANCEPERVALUE", "BeCritChancePerValue", false, false},
    {&P::ignore_arm_ratio, PROP_IGNORE_ARM_RATIO, "ignore_arm_ratio", "HERO_PROPERTY_FIELD_IGNOREARMPERVALUE",
     "IgnoreArmPerValue", false, false},
    {&P::extra_suck_blood_ratio, PROP_EXTRA_SUCK_BLOOD_RATIO, "extra_suck_blood_ratio",
     "HERO_PROPERTY_FIELD_SUCKBLOODPERVALUE", "SuckBloodPerValue", false, false},
    {&P::extra_crit_value_ratio, PROP_EXTRA_CRIT_VALUE_RATIO, "extra_crit_value_ratio",
     "HERO_PROPERTY_FIELD_ADDCRITHURTPERVALUE", "AddCritHurtPerValue", false, false},
    {&P::immune_damage_ratio, PROP_IMMUNE_DAMAGE_RATIO, "immune_damage_ratio", "HERO_PROPERTY_FIELD_SUCKHURTPERVALUE",
     "SuckHurtPerValue", false, false},
    {&P::final_damage_dec_ratio, PROP_FINAL_DAMAGE_DEC_RATIO, "final_damage_dec_ratio",
     "HERO_PROPERTY_FIELD_DECHURTPERVALUE", "DecHurtPerValue", false, false},
    {&P::extra_arm_break_ratio, PROP_EXTRA_ARM_BREAK_RATIO, "extra_arm_break_ratio",
     "HERO_PROPERTY_FIELD_ARMORBREAKPERVALUE", "ArmorBreakPerValue", false, false},
    {&P::extra_armp_break_ratio, PROP_EXTRA_ARMP_BREAK_RATIO, "extra_armp_break_ratio",
     "HERO_PROPERTY_FIELD_DECMAGICRESISTANCEPERVALUE", "DecMagicResistancePerValue", false, false},
    {&P::extra_move_speed_ratio, PROP_EXTRA_MOVE_SPEED_RATIO, "extra_move_speed_ratio",
     "HERO_PROPERTY_FIELD_ADDSPEEDPERVALUE", "AddSpeedPerValue", false, false},
    {&P::extra_hp_gain_ratio, PROP_EXTRA_HP_GAIN_RATIO, "extra_hp_gain_ratio", "HERO_PROPERTY_FIELD_HPRESUMEPERVALUE",
     "HpResumePerValue", false, false},
    {&P::attack_hp_gain_ratio, PROP_ATTACK_HP_GAIN_RATIO, "attack_hp_gain_ratio",
     "HERO_PROPERTY_FIELD_ATACKHPRESUMEPERVALUE", "AtackHpResumePerValue", false, false},
    {&P::skill_cd_cut_ratio, PROP_SKILL_CD_CUT_RATIO, "skill_cd_cut_ratio", "HERO_PROPERTY_FIELD_DECCDPERVALUE",
     "DecCDPerValue", false, false},
    {&P::comm_extra_hurt_ratio, PROP_COMM_EXTRA_HURT_RATIO, "comm_extra_hurt_ratio",
     "HERO_PROPERTY_FIELD_COMMHURTPERVALUE", "CommHurtPerValue", false, false},
    {&P::skill_extra_hurt_ratio, PROP_SKILL_EXTRA_HURT_RATIO, "skill_extra_hurt_ratio",
     "HERO_PROPERTY_FIELD_SKILLHURTPERVALUE", "SkillHurtPerValue", false, false},
    {&P::comm_dec_hurt_ratio, PROP_COMM_DEC_HURT_RATIO, "comm_dec_hurt_ratio",
     "HERO_PROPERTY_FIELD_DECCOMMHURTPERVALUE", "DecCommHurtPerValue", false, false},
    {&P::skill_dec_hurt_ratio, PROP_SKILL_DEC_HURT_RATIO, "skill_dec_hurt_ratio",
     "HERO_PROPERTY_FIELD_DECSKILLHURTPERVALUE", "DecSkillHurtPerValue", false, false},
}};

// Every member has a row in the table, so each default is overwritten: a row with 0 for speed
// gives 0, not the 200 that a fresh set starts with.
PropertySet PropertySet::fromRow(const PropertyArray<double>& values) {
  PropertySet set;
  // The value is read by the property's index in table rows and written through its member
  // pointer, so the members may be laid out in a different order from the columns.
  for (const PropertyField& field : PROPERTY_FIELD) set[field] = values[field.property];
  return set;
}

// The match is exact, case included: "crit_chance" is found, while the server's spelling
// "critChance" gives null.
const PropertyField* findProperty(std::string_view key) {
  const auto found = std::ranges::find(PROPERTY_FIELD, key, &PropertyField::key);
  return found == PROPERTY_FIELD.end() ? nullptr : &*found;
}

// Compares with propertyId(), not with the raw index, so a ratio cannot be found by its index in
// table rows.
const PropertyField* findProperty(int property_id) {
  const auto found = std::ranges::find(PROPERTY_FIELD, property_id, &PropertyField::propertyId);
  // Rows that cannot be named by id all report 0, so without the test for 0 the search would
  // return the first of them as if it were a match.
  return property_id == 0 || found == PROPERTY_FIELD.end() ? nullptr : &*found;
}

// A known key whose row has no id also gives 0, so 0 alone does not show that the key is unknown.
int getPropertyIdByName(std::string_view key) {
  const PropertyField* field = findProperty(key);
  return field ? field->propertyId() : 0;
}

// The view points at the table's own literal and needs no copy to outlive the call.
std::string_view getPropertyNameByID(int property_id) {
  const PropertyField* field = findProperty(property_id);
  return field ? field->key : "";
}

std::string getPropertyCnNameByID(int property_id) {
  const PropertyField* field = findProperty(property_id);
  // The text is looked up only when hasText accepts the key; otherwise the caller gets an empty
  // string.
  return field && hasText(field->text_key) ? tr(field->text_key) : "";
}

bool isBaseProperty(int property_id) {
  const PropertyField* field = findProperty(property_id);
  // The null test comes first, so an id without a row gives false and is not dereferenced.
  return field && field->base_flag;
}

}  // namespace tarvo
