// What a unit holds of each of its buffs: the resolved row, the time, stacks and scale that its rules read and write,
// and the hooks that it calls. Every entry is a buff of the effects' floor, which reads a unit's entries back as its
// own through `buffOf` (buff/buff_base.h).
#pragma once

#include <cstdint>

#include "battle/core/battle_fwd.h"
#include "battle/unit/buff_rule.h"
#include "battle/unit/unit_makers.h"

namespace tarvo {

struct PropertySet;

class BuffEntry {
 public:
  virtual ~BuffEntry() = default;
  BuffEntry(const BuffEntry&) = delete;
  BuffEntry& operator=(const BuffEntry&) = delete;

  int id() const { return id_; }
  const BuffDataRow& info() const { return rule_.row; }
  const BuffRule& rule() const { return rule_; }
  BattleUnit& owner() const { return owner_; }
  BattleUnit& caster() const { return caster_; }

  // Life cycle, driven by the owner. A buff that the owner drops sees none of these.

  virtual void onAttach() = 0;
  virtual void update(double dt) = 0;
  // The owner's call each tick, `scene` telling whether the battle is drawn: the update, or for a plain buff that only
  // counts its time, that count alone.
  void tick(double dt, bool scene) {
    if (!counts_only || scene) return update(dt);
    if (time_ < 0 || finished_) return;
    time_ -= dt;
    if (time_ < 0) expire();
  }
  // Called after the buff has left the owner's list.
  virtual void onRemoved() = 0;
  // A further copy of a stacking buff has arrived.
  virtual void onBuffOverlay(int count) { buff_overlay = count; }
  bool finished() const { return finished_; }
  // Taken by a unit or by the auras. The factory lets go of a buff that was never held, or that has been removed, when
  // the tick ends: whoever keeps one longer keeps its owner and serial, never the pointer.
  void hold() { held_ = true; }
  bool spent() const { return !held_ || finished_; }

  // Folds: each takes the value so far and gives it with this buff applied.

  virtual void apply(PropertySet& props) const = 0;
  // Whether `apply` reads more of the battle than the buff itself, so that what it gives may change at any time.
  virtual bool dependsOnTheField() const { return false; }
  double getAttackSpeedFactor(double factor) const { return factor + factor * rule_.attack_speed / 10000; }
  double getMoveSpeedFactor(double factor) const { return factor + factor * rule_.move_speed / 10000; }
  double getBuffScaleFactor(double factor) const { return rule_.scale > 0 ? rule_.scale / 10000 : factor; }
  double getBuffFury(double fury) const { return rule_.fury_grow ? fury + change(*rule_.fury_grow, fury) : fury; }

  bool canBreakSkill() const { return rule_.breaks_skill; }
  bool lowersArmour() const { return rule_.lowers_armour; }
  bool isPositiveBuff() const { return rule_.positive; }
  bool isNegativeBuff() const { return rule_.negative; }

  // Seconds left; below 0 for a buff without an end.
  double timeLeft() const { return time_; }
  void setTimeLeft(double seconds) { time_ = seconds; }

  // What the owner's tick reads of every buff comes first, beside the table of hooks.
 protected:
  double time_ = FOREVER;  // through timeLeft and setTimeLeft

 public:
  SkillSlot* skill_owner = nullptr;
  double multiple = 1;  // scales the property, hp and fury values
  // Its update only counts its time: no health over time, no requirement to follow, and no update of its class's own,
  // which the class table tells by clearing it. Read with the time in the first cache line of every buff's tick.
  bool counts_only = true;
  int buff_overlay = 1;      // stacks
  std::uint64_t serial = 0;  // unique in the battle

 protected:
  // unit_buffs.cpp
  BuffEntry(const BuffRule& rule, const BuffOrder& order);

  // By how much `amount` changes a value that stands at `current`, unrounded.
  double change(const BuffAmount& amount, double current) const {
    const double value = amount.value + growth_;
    return amount.relative ? value * current / 10000 * multiple : value * multiple;
  }
  // Its time has run out.
  void expire();

  bool finished_ = false;
  bool held_ = false;
  const int id_;
  const BuffRule& rule_;
  BattleUnit& owner_;
  BattleUnit& caster_;
  const double growth_;  // what the level adds to each value
};

}  // namespace tarvo
