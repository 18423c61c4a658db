#include "battle/unit/property.h"

#include <algorithm>

#include "config/client_localize.h"

namespace tarvo {

using P = PropertySet;
static_assert(sizeof(PropertySet) == PROPERTY_COUNT * sizeof(double), "every property needs its row below");

constexpr std::array<PropertyField, PROPERTY_COUNT> PROPERTY_FIELD{{
    {&P::speed, "speed", "HERO_PROPERTY_FIELD_SPEED", "speed", false, 0, true},
    {&P::hp, "hp", "HERO_PROPERTY_FIELD_HP", "hp", true, 1, true},
    {&P::ad, "ad", "HERO_PROPERTY_FIELD_AD", "ad", true, 2, true},
    {&P::ap, "ap", "HERO_PROPERTY_FIELD_AP", "ap", true, 3, true},
    {&P::arm, "arm", "HERO_PROPERTY_FIELD_ARM", "arm", true, 4, true},
    {&P::armp, "armp", "HERO_PROPERTY_FIELD_ARMP", "armp", true, 5, true},
    {&P::hit, "hit", "HERO_PROPERTY_FIELD_HIT", "hit", true, 6, true},
    {&P::dodge, "dodge", "HERO_PROPERTY_FIELD_DODGE", "dodge", true, 7, true},
    {&P::crit_chance, "crit_chance", "HERO_PROPERTY_FIELD_CRITCHANCE", "critChance", true, 8, true},
    {&P::crit_damage, "crit_damage", "HERO_PROPERTY_FIELD_CRITDAMAGE", "critDamage", false, 0, true},
    {&P::crit_resist, "crit_resist", "HERO_PROPERTY_FIELD_CRITRESIST", "critResist", true, 9, true},
    {&P::suck_blood, "suck_blood", "HERO_PROPERTY_FIELD_SUCKBLOOD", "suckBlood", false, 0, true},
    {&P::hp_gain_rate, "hp_gain_rate", "HERO_PROPERTY_FIELD_HPGAINRATE", "HpGainRate", false, 34, true},
    {&P::atk_speed_acc_ratio, "atk_speed_acc_ratio", "HERO_PROPERTY_FIELD_ADSPEEDPERVALUE", "AdSpeedPerValue", false, 10, false},
    {&P::extra_final_damage_ratio, "extra_final_damage_ratio", "HERO_PROPERTY_FIELD_HURTPERVALUE", "HurtPerValue", false, 11, false},
    {&P::extra_final_heal_ratio, "extra_final_heal_ratio", "HERO_PROPERTY_FIELD_CAREPERVALUE", "CarePerValue", false, 12, false},
    {&P::phys_dec_hurt_ratio, "phys_dec_hurt_ratio", "HERO_PROPERTY_FIELD_DECPHYSICSPERVALUE", "DecPhysicsPerValue", false, 13, false},
    {&P::magic_dec_hurt_ratio, "magic_dec_hurt_ratio", "HERO_PROPERTY_FIELD_DECMAGICPERVALUE", "DecMagicPerValue", false, 14, false},
    {&P::extra_dodge_ratio, "extra_dodge_ratio", "HERO_PROPERTY_FIELD_DODGEPERVALUE", "DodgePerValue", false, 15, false},
    {&P::extra_hit_ratio, "extra_hit_ratio", "HERO_PROPERTY_FIELD_HITPERVALUE", "HitPerValue", false, 16, false},
    {&P::extra_crit_chance_ratio, "extra_crit_chance_ratio", "HERO_PROPERTY_FIELD_CRITCHANCEPERVALUE", "CritChancePerValue", false, 17, false},
    {&P::extra_crit_resist_ratio, "extra_crit_resist_ratio", "HERO_PROPERTY_FIELD_BECRITCHANCEPERVALUE", "BeCritChancePerValue", false, 18, false},
    {&P::ignore_arm_ratio, "ignore_arm_ratio", "HERO_PROPERTY_FIELD_IGNOREARMPERVALUE", "IgnoreArmPerValue", false, 19, false},
    {&P::extra_suck_blood_ratio, "extra_suck_blood_ratio", "HERO_PROPERTY_FIELD_SUCKBLOODPERVALUE", "SuckBloodPerValue", false, 20, false},
    {&P::extra_crit_value_ratio, "extra_crit_value_ratio", "HERO_PROPERTY_FIELD_ADDCRITHURTPERVALUE", "AddCritHurtPerValue", false, 21, false},
    {&P::immune_damage_ratio, "immune_damage_ratio", "HERO_PROPERTY_FIELD_SUCKHURTPERVALUE", "SuckHurtPerValue", false, 22, false},
    {&P::final_damage_dec_ratio, "final_damage_dec_ratio", "HERO_PROPERTY_FIELD_DECHURTPERVALUE", "DecHurtPerValue", false, 23, false},
    {&P::extra_arm_break_ratio, "extra_arm_break_ratio", "HERO_PROPERTY_FIELD_ARMORBREAKPERVALUE", "ArmorBreakPerValue", false, 24, false},
    {&P::extra_armp_break_ratio, "extra_armp_break_ratio", "HERO_PROPERTY_FIELD_DECMAGICRESISTANCEPERVALUE", "DecMagicResistancePerValue", false, 25, false},
    {&P::extra_move_speed_ratio, "extra_move_speed_ratio", "HERO_PROPERTY_FIELD_ADDSPEEDPERVALUE", "AddSpeedPerValue", false, 26, false},
    {&P::extra_hp_gain_ratio, "extra_hp_gain_ratio", "HERO_PROPERTY_FIELD_HPRESUMEPERVALUE", "HpResumePerValue", false, 27, false},
    {&P::attack_hp_gain_ratio, "attack_hp_gain_ratio", "HERO_PROPERTY_FIELD_ATACKHPRESUMEPERVALUE", "AtackHpResumePerValue", false, 28, false},
    {&P::skill_cd_cut_ratio, "skill_cd_cut_ratio", "HERO_PROPERTY_FIELD_DECCDPERVALUE", "DecCDPerValue", false, 29, false},
    {&P::comm_extra_hurt_ratio, "comm_extra_hurt_ratio", "HERO_PROPERTY_FIELD_COMMHURTPERVALUE", "CommHurtPerValue", false, 30, false},
    {&P::skill_extra_hurt_ratio, "skill_extra_hurt_ratio", "HERO_PROPERTY_FIELD_SKILLHURTPERVALUE", "SkillHurtPerValue", false, 31, false},
    {&P::comm_dec_hurt_ratio, "comm_dec_hurt_ratio", "HERO_PROPERTY_FIELD_DECCOMMHURTPERVALUE", "DecCommHurtPerValue", false, 32, false},
    {&P::skill_dec_hurt_ratio, "skill_dec_hurt_ratio", "HERO_PROPERTY_FIELD_DECSKILLHURTPERVALUE", "DecSkillHurtPerValue", false, 33, false},
}};

const PropertyField* findProperty(std::string_view key) {
  const auto found = std::ranges::find(PROPERTY_FIELD, key, &PropertyField::key);
  return found == PROPERTY_FIELD.end() ? nullptr : &*found;
}

const PropertyField* findProperty(int property_id) {
  const auto found = std::ranges::find(PROPERTY_FIELD, property_id, &PropertyField::property_id);
  return property_id == 0 || found == PROPERTY_FIELD.end() ? nullptr : &*found;
}

int getPropertyIdByName(std::string_view key) {
  const PropertyField* field = findProperty(key);
  return field ? field->property_id : 0;
}

std::string_view getPropertyNameByID(int property_id) {
  const PropertyField* field = findProperty(property_id);
  return field ? field->key : "";
}

std::string getPropertyCnNameByID(int property_id) {
  const PropertyField* field = findProperty(property_id);
  return field ? std::string(localize(field->text_key)) : "";
}

bool isBaseProperty(int property_id) {
  const PropertyField* field = findProperty(property_id);
  return field && field->base_flag;
}

}  // namespace tarvo
