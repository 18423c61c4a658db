// A unit's hit points, the limit they may rise to, and the limit it was born with. The unit's health operations
// (unit_health.cpp) change them through the operations here and tell whoever draws the battle; skills and buffs that
// change health by a rule of their own use the narrow operations named for it.
#pragma once

#include <algorithm>
#include <optional>

#include "battle/stage/vector_math.h"

namespace tarvo {

class Health {
 public:
  double hp() const { return hp_; }
  double limit() const { return limit_; }
  // The limit it was born with: the base of every share-of-hp rule, and of regeneration.
  double originLimit() const { return origin_limit_; }
  double ratio() const { return limit_ > 0 ? hp_ / limit_ : 0; }

  // A new life, whole at the limit it is born with.
  void start(double limit) { hp_ = limit_ = origin_limit_ = limit; }
  // A life that begins with less than its limit: what a last fight left it.
  void startAt(double hp) { hp_ = hp; }

  // Adds a change (a loss is negative), rounded and held under the limit. True when that took it below 0, where it
  // then stands at 0; exactly 0 does not kill.
  bool add(double change) {
    hp_ = std::min(utils::round(hp_ + change), limit_);
    if (!(hp_ < 0)) return false;
    hp_ = 0;
    return true;
  }
  // A heal that may go past the limit, which rises with it, up to `cap` if there is one.
  void healPastLimit(double value, std::optional<double> cap) {
    hp_ += value;
    if (cap) hp_ = std::min(hp_, *cap);
    limit_ = std::max(limit_, hp_);
  }
  // Regains `amount` up to the limit it was born with. False, with nothing changed, when it is there already.
  bool regenerate(double amount) {
    if (hp_ >= origin_limit_) return false;
    hp_ = std::min(hp_ + amount, origin_limit_);
    return true;
  }
  // Sets the hit points, and the limit to them if they pass it.
  void set(double hp) {
    hp_ = hp;
    limit_ = std::max(limit_, hp_);
  }
  // Lowers the limit, but not below the hit points left.
  void lowerLimit(double amount) { limit_ = std::max(limit_ - amount, hp_); }
  // Raises the limit by a factor and heals to it.
  void raiseLimitAndFill(double factor) {
    limit_ *= factor;
    hp_ = limit_;
  }
  // Scales both the hit points and the limit.
  void scale(double factor) {
    limit_ *= factor;
    hp_ *= factor;
  }
  // Pays a share of what is left.
  void takeShare(double share) { hp_ -= hp_ * share; }
  void halve() { hp_ /= 2; }
  // A busy unit that a hit left at exactly 0 holds on at 1.
  void holdOnAtZero() {
    if (hp_ == 0) hp_ = 1;
  }
  void empty() { hp_ = 0; }

 private:
  double hp_ = 0;
  double limit_ = 0;
  double origin_limit_ = 0;
};

}  // namespace tarvo
