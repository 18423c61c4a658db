// A unit's properties with its buffs and the auras over it applied: the costly part of a property snapshot, which heals
// and hits ask for many times a tick while it seldom changes. Beside them, what its buffs make of its walking and
// attack speeds, which every walking step and every tick of a cast ask for.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/unit/property.h"

namespace tarvo {

class PropertyCache {
 public:
  // What the snapshot depends on besides the buffs: the card's own properties and cost by their count of changes, the
  // auras, and where the unit stands and what it is. Its race and sex change only with its form, which forgets the
  // snapshot (`formChanged`), so that the check reads no line of the unit for them.
  struct Stand {
    std::uint64_t own = 0;    // the card's count of changes to its properties
    std::uint64_t auras = 0;  // the aura manager's count of changes
    Vec2 position;
    Camp camp = CAMP_PLAYER;
    bool aura_member = false;  // a hero that is neither dying nor dead

    bool operator==(const Stand&) const = default;
  };

  // Null when nothing is kept for that stand, or the unit's buffs changed since.
  const PropertySet* find(const Stand& stand) const { return kept_ && stand == stand_ ? &properties_ : nullptr; }
  void keep(const Stand& stand, const PropertySet& properties) {
    stand_ = stand;
    properties_ = properties;
    kept_ = unsteady_buffs_ == 0;
  }

  // The buffs' part of the folds of the speed factors, which reads only their rows: it changes only as buffs come and
  // go. The auras' part follows it.
  enum class Speed { MOVE, ATTACK };
  // Null when nothing is kept for that start of the fold, or a buff came or went since.
  const double* findSpeed(Speed speed, double from) const {
    const Fold& fold = folds_[static_cast<std::size_t>(speed)];
    return fold.kept && fold.from == std::bit_cast<std::uint64_t>(from) ? &fold.value : nullptr;
  }
  void keepSpeed(Speed speed, double from, double value) {
    folds_[static_cast<std::size_t>(speed)] = {
        .kept = true, .from = std::bit_cast<std::uint64_t>(from), .value = value};
  }

  // A buff came, went or changed what it applies. An unsteady buff reads more of the battle than itself, and while
  // the unit holds one no snapshot is kept.
  void buffChanged() { kept_ = false; }
  // The unit took a form, and with it a race and a sex, which the auras read.
  void formChanged() { kept_ = false; }
  void buffCame(bool unsteady) {
    unsteady_buffs_ += unsteady ? 1 : 0;
    kept_ = false;
    forgetSpeeds();
  }
  void buffWent(bool unsteady) {
    unsteady_buffs_ -= unsteady ? 1 : 0;
    kept_ = false;
    forgetSpeeds();
  }
  // A new life has emptied the unit's buffs.
  void forgetSpeeds() {
    for (Fold& fold : folds_) fold.kept = false;
  }

 private:
  struct Fold {
    bool kept = false;
    std::uint64_t from = 0;  // the start, by its bits
    double value = 0;
  };

  // A snapshot's check reads the first cache line, and the hit's reads of the snapshot start a line of their own.
  bool kept_ = false;
  int unsteady_buffs_ = 0;
  Stand stand_;
  alignas(64) std::array<Fold, 2> folds_;
  alignas(64) PropertySet properties_;
};

}  // namespace tarvo
