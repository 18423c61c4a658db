// A unit's three pools of absorbed damage, named by damage type: physical (AD), magical (AP) and the life shield
// (REAL), which stands in for an empty one of the other two.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "battle/core/battle_define.h"

namespace tarvo {

inline constexpr std::array SHIELD_TYPES{DAMAGE_TYPE_AD, DAMAGE_TYPE_AP, DAMAGE_TYPE_REAL};

// The pools, and the sacred shield that turns one hit away whole. The unit's health operations change them
// (unit_health.cpp) and tell whoever draws the battle.
class Shields {
 public:
  // What is left in the pool; any type but the physical and the magical one means the life shield.
  double amount(DamageType type) const { return pool(type).amount; }
  bool any() const { return ad_.amount > 0 || ap_.amount > 0 || life_.amount > 0; }
  // The pool that a loss of this type falls on: its own while it holds anything, else the life shield.
  DamageType takerOf(DamageType type) const { return amount(type) > 0 ? type : DAMAGE_TYPE_REAL; }

  // Adds to the pool and, with `seconds`, sets the time it has left. True when that makes the pool appear.
  bool add(DamageType type, double amount, std::optional<double> seconds) {
    Pool& into = pool(type);
    const bool appears = into.amount <= 0 && amount > 0;
    into.amount += amount;
    if (seconds) {
      into.time = *seconds;
      noteTimed(type, into.time > 0);
    }
    return appears;
  }
  // Takes a loss (a negative value) into the pool, and gives what of it gets through.
  double absorb(DamageType type, double loss) {
    Pool& into = pool(type);
    into.amount += loss;
    return std::min(0.0, into.amount);
  }
  void empty(DamageType type) { pool(type).amount = 0; }
  // Some pool has a time that runs. Asked every tick, and mostly no.
  bool timed() const { return timed_ != 0; }
  // Counts the pool's time down, if it has one. True when that has just run out.
  bool runDown(DamageType type, double dt) {
    double& time = pool(type).time;
    if (!(time > 0)) return false;
    time -= dt;
    noteTimed(type, time > 0);
    return time <= 0;
  }

  bool sacred() const { return sacred_; }
  void buildSacred() { sacred_ = true; }
  // True when there was one to break.
  bool breakSacred() { return std::exchange(sacred_, false); }

 private:
  struct Pool {
    double amount = 0;
    double time = -1;  // seconds left; the pool expires only while this is above 0
  };

  Pool& pool(DamageType type) { return type == DAMAGE_TYPE_AD ? ad_ : type == DAMAGE_TYPE_AP ? ap_ : life_; }
  const Pool& pool(DamageType type) const {
    return type == DAMAGE_TYPE_AD ? ad_ : type == DAMAGE_TYPE_AP ? ap_ : life_;
  }

  // Keeps a bit for each pool whose time is above 0.
  void noteTimed(DamageType type, bool runs) {
    const auto bit = static_cast<std::uint8_t>(type == DAMAGE_TYPE_AD ? 1 : type == DAMAGE_TYPE_AP ? 2 : 4);
    timed_ = static_cast<std::uint8_t>(runs ? timed_ | bit : timed_ & ~bit);
  }

  Pool ad_;
  Pool ap_;
  Pool life_;
  bool sacred_ = false;
  std::uint8_t timed_ = 0;  // by pool, whose time is above 0
};

}  // namespace tarvo
