// The properties of a unit, numbered as the rune, equipment, treasure and training tables number them.
#pragma once

#include <array>

namespace tarvo {

// In lower case and without the prefix, each name is the property's column in the hero, enemy and buff tables.
enum Property : int {
  PROP_NONE = 0,
  PROP_HP = 1,
  PROP_AD = 2,
  PROP_AP = 3,
  PROP_ARM = 4,
  PROP_ARMP = 5,
  PROP_HIT = 6,
  PROP_DODGE = 7,
  PROP_CRIT_CHANCE = 8,
  PROP_CRIT_RESIST = 9,

  // Ten-thousandths.
  PROP_ATK_SPEED_ACC_RATIO = 10,
  PROP_EXTRA_FINAL_DAMAGE_RATIO = 11,
  PROP_EXTRA_FINAL_HEAL_RATIO = 12,
  PROP_PHYS_DEC_HURT_RATIO = 13,
  PROP_MAGIC_DEC_HURT_RATIO = 14,
  PROP_EXTRA_DODGE_RATIO = 15,
  PROP_EXTRA_HIT_RATIO = 16,
  PROP_EXTRA_CRIT_CHANCE_RATIO = 17,
  PROP_EXTRA_CRIT_RESIST_RATIO = 18,
  PROP_IGNORE_ARM_RATIO = 19,
  PROP_EXTRA_SUCK_BLOOD_RATIO = 20,
  PROP_EXTRA_CRIT_VALUE_RATIO = 21,
  PROP_IMMUNE_DAMAGE_RATIO = 22,
  PROP_FINAL_DAMAGE_DEC_RATIO = 23,
  PROP_EXTRA_ARM_BREAK_RATIO = 24,
  PROP_EXTRA_ARMP_BREAK_RATIO = 25,
  PROP_EXTRA_MOVE_SPEED_RATIO = 26,
  PROP_EXTRA_HP_GAIN_RATIO = 27,
  PROP_ATTACK_HP_GAIN_RATIO = 28,
  PROP_SKILL_CD_CUT_RATIO = 29,
  PROP_COMM_EXTRA_HURT_RATIO = 30,
  PROP_SKILL_EXTRA_HURT_RATIO = 31,
  PROP_COMM_DEC_HURT_RATIO = 32,
  PROP_SKILL_DEC_HURT_RATIO = 33,

  PROP_HP_GAIN_RATE = 34,

  // No table or message names these by number.
  PROP_SPEED = 35,
  PROP_CRIT_DAMAGE = 36,
  PROP_SUCK_BLOOD = 37,
};

// One value per property, indexed by Property.
template <class T>
using PropertyArray = std::array<T, PROP_SUCK_BLOOD + 1>;

}  // namespace tarvo
