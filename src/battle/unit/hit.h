// A hit or a heal on its way to a unit. See docs/battle-units.md for the order in which one is worked out.
#pragma once

#include "battle/core/battle_define.h"

namespace tarvo {

class BattleUnit;
class SkillSlot;
// What a hit reads of its attacker's properties, as they stood when the hit was worked out: the attack, the ratings
// and bonuses of the damage step, and the life steal, which the hit takes without copying the rest of the snapshot.
struct AttackProperties {
  double ad = 0;
  double ap = 0;
  double arm = 0;
  double armp = 0;
  double hit = 0;
  double crit_chance = 0;
  double crit_damage = 0;
  double suck_blood = 0;
  double extra_final_damage_ratio = 0;
  double extra_hit_ratio = 0;
  double extra_crit_chance_ratio = 0;
  double extra_suck_blood_ratio = 0;
  double extra_crit_value_ratio = 0;
  double extra_arm_break_ratio = 0;
  double extra_armp_break_ratio = 0;
  double comm_extra_hurt_ratio = 0;
  double skill_extra_hurt_ratio = 0;
};

struct Hit {
  double value = 0;
  DamageType type = DAMAGE_TYPE_REAL;
  BattleUnit* attacker = nullptr;                       // or healer
  const AttackProperties* attacker_property = nullptr;  // without it no attack bonuses and no life steal
  bool miss = false;
  bool crit = false;
  SkillSlot* skill = nullptr;  // without it the hit fires no events and counts as skill damage
  bool electric = false;
  bool no_popup = false;
  bool no_hurt = false;  // no hurt reaction

  bool isHeal() const { return type == DAMAGE_TYPE_HEAL; }
  bool isNormalAttack() const;
  // Its skill's row lets the attacker steal life with it.
  bool stealsLife() const;
};

// What the dodge, the armour and the critical roll read of the struck unit's properties, as they stood when the hit was
// worked out: a handful of the buffed properties, which the hit takes without copying the rest.
struct DefenceProperties {
  double dodge = 0;
  double extra_dodge_ratio = 0;
  double ignore_arm_ratio = 0;
  double arm = 0;
  double armp = 0;
  double crit_resist = 0;
  double extra_crit_resist_ratio = 0;
};

// What is left of a hit after dodge, armour and the critical roll.
struct DamageResult {
  double damage = 0;  // not rounded; at least 1 unless it missed
  bool miss = false;
  bool crit = false;
  bool ignore_arm = false;
};

}  // namespace tarvo
