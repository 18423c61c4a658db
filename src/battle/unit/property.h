// The numeric properties of a card, and the table that names them for screens, messages, records and other tables.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "config/unit_properties.h"

namespace tarvo {

struct PropertyField;

struct PropertySet {
  // What the two sides of a hit read of a snapshot come first, on three cache lines of the unit's kept one: the
  // target's side reads the first line alone, the attacker's side the three. The table of fields below gives the
  // properties' order everywhere else.
  double arm = 0;   // armour
  double armp = 0;  // magic resistance
  double dodge = 0;
  double extra_dodge_ratio = 0;  // ten-thousandths, as are all the ratios
  double ignore_arm_ratio = 0;
  double crit_resist = 0;
  double extra_crit_resist_ratio = 0;
  double ad = 0;  // physical attack

  double ap = 0;  // magic attack
  double hit = 0;
  double crit_chance = 0;
  double crit_damage = 0;  // multiplier of a critical hit
  double suck_blood = 0;   // life steal, ten-thousandths
  double extra_final_damage_ratio = 0;
  double extra_hit_ratio = 0;
  double extra_crit_chance_ratio = 0;

  double extra_suck_blood_ratio = 0;
  double extra_crit_value_ratio = 0;
  double extra_arm_break_ratio = 0;
  double extra_armp_break_ratio = 0;
  double comm_extra_hurt_ratio = 0;
  double skill_extra_hurt_ratio = 0;

  double speed = 200;       // walking speed
  double hp = 0;            // hit points
  double hp_gain_rate = 0;  // hit points regained a second
  double atk_speed_acc_ratio = 0;
  double extra_final_heal_ratio = 0;
  double phys_dec_hurt_ratio = 0;
  double magic_dec_hurt_ratio = 0;
  double immune_damage_ratio = 0;
  double final_damage_dec_ratio = 0;
  double extra_move_speed_ratio = 0;
  double extra_hp_gain_ratio = 0;
  double attack_hp_gain_ratio = 0;
  double skill_cd_cut_ratio = 0;
  double comm_dec_hurt_ratio = 0;
  double skill_dec_hurt_ratio = 0;

  double& operator[](const PropertyField& field);
  double operator[](const PropertyField& field) const;
  bool operator==(const PropertySet&) const = default;

  // Every property 0, speed too: the start of a sum of bonuses.
  static constexpr PropertySet zero() { return {.speed = 0}; }
  static PropertySet fromRow(const PropertyArray<double>& values);
};

struct PropertyField {
  double PropertySet::*member;
  Property property;            // its index in table rows
  std::string_view key;         // in records and as a column of the buff table
  std::string_view text_key;    // of the display name
  std::string_view server_key;  // in the server's card messages
  bool grows;                   // with level, stars, gradation, equipment and treasures
  bool base_flag;               // a plain value, not a ratio

  // As the rune, treasure, equipment and training tables name it; 0 when they cannot.
  constexpr int propertyId() const { return property <= PROP_HP_GAIN_RATE ? property : PROP_NONE; }
};

inline constexpr std::size_t PROPERTY_COUNT = 37;
extern const std::array<PropertyField, PROPERTY_COUNT> PROPERTY_FIELD;

inline double& PropertySet::operator[](const PropertyField& field) { return this->*field.member; }
inline double PropertySet::operator[](const PropertyField& field) const { return this->*field.member; }

// Null for an unknown key or id, and for id 0.
const PropertyField* findProperty(std::string_view key);
const PropertyField* findProperty(int property_id);

// These give 0, "" or false for what is no property.
int getPropertyIdByName(std::string_view key);
std::string_view getPropertyNameByID(int property_id);
std::string getPropertyCnNameByID(int property_id);  // the name shown to the player
bool isBaseProperty(int property_id);

// A card's final properties and its cost.
struct BaseProperty : PropertySet {
  int power = 0;
};

}  // namespace tarvo
