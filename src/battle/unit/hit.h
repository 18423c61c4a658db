// A hit or a heal on its way to a unit. See docs/battle-units.md for the order in which one is worked out.
#pragma once

#include "battle/core/battle_define.h"

namespace tarvo {

class BattleUnit;
class SkillSlot;
struct PropertySet;

struct Hit {
  double value = 0;
  DamageType type = DAMAGE_TYPE_REAL;
  BattleUnit* attacker = nullptr;                  // or healer
  const PropertySet* attacker_property = nullptr;  // a snapshot; without it no attack bonuses and no life steal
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

// What is left of a hit after dodge, armour and the critical roll.
struct DamageResult {
  double damage = 0;  // not rounded; at least 1 unless it missed
  bool miss = false;
  bool crit = false;
  bool ignore_arm = false;
};

}  // namespace tarvo
