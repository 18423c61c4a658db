// A unit's three pools of absorbed damage, named by damage type: physical (AD), magical (AP) and the life shield
// (REAL), which stands in for an empty one of the other two.
#pragma once

#include <array>

#include "battle/core/battle_define.h"

namespace tarvo {

inline constexpr std::array SHIELD_TYPES{DAMAGE_TYPE_AD, DAMAGE_TYPE_AP, DAMAGE_TYPE_REAL};

struct Shield {
  double amount = 0;
  double time = -1;  // seconds left; the shield expires only while this is above 0
};

class Shields {
 public:
  // Any type but the physical and the magical one means the life shield.
  Shield& operator[](DamageType type) { return type == DAMAGE_TYPE_AD ? ad_ : type == DAMAGE_TYPE_AP ? ap_ : life_; }
  const Shield& operator[](DamageType type) const {
    return type == DAMAGE_TYPE_AD ? ad_ : type == DAMAGE_TYPE_AP ? ap_ : life_;
  }

  bool any() const { return ad_.amount > 0 || ap_.amount > 0 || life_.amount > 0; }

 private:
  Shield ad_;
  Shield ap_;
  Shield life_;
};

}  // namespace tarvo
