// What a unit holds of each of its buffs: the resolved row, the time, stacks and scale that its rules read and write,
// and the hooks that it calls. Every entry is a buff of the effects' floor, which reads a unit's entries back as its
// own through `buffOf` (buff/buff_base.h).
#pragma once

#include <algorithm>
#include <cstdint>

#include "battle/core/battle_fwd.h"
#include "battle/unit/buff_rule.h"
#include "battle/unit/unit_makers.h"

namespace tarvo {

struct PropertySet;

// A unit's count of its buffs' ticks. A buff that only counts its time sleeps through the ticks in which it cannot
// run out, and counts them when it is next read or due, each as its tick would have done it (`time -= dt`), so that
// its time is the same to the bit and it runs out in the same tick, at its place in the list.
struct BuffClock {
  static constexpr std::uint32_t NEVER = UINT32_MAX;

  double dt = 0;               // the step of each since the step last changed, when every count was brought up to date
  std::uint32_t rounds = 0;    // the unit's buff ticks begun
  std::uint32_t wake = NEVER;  // no sleeping buff is due before this round
  int awake = 0;               // the buffs whose update runs in every tick
  bool ticking = false;        // a tick is under way: the buffs that it has not reached have one round less

  // Counts a round in which no buff needs its tick: none runs in every tick, none is due, and the step is the one that
  // they were timed at. False, with nothing counted, otherwise.
  bool passQuietRound(double step) {
    if (step != dt || awake != 0 || rounds + 1 >= wake) return false;
    ++rounds;
    return true;
  }
};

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
  // The owner's call in round `round` of its clock, with `scene` telling whether the battle is drawn: the update, or
  // for a plain buff that only counts its time, that count, in the rounds in which it may run out.
  void tick(std::uint32_t round, double dt, bool scene) {
    if (counts_only_ && !scene) {
      if (round >= wake_) return countDown(round, dt);
    } else {
      if (asleep_) wakeAt(round - 1);
      update(dt);
      if (!clock_ || !counts_only_) return;
    }
    clock_->wake = std::min(clock_->wake, wake_);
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

  // Its owner's clock, from its attachment to its removal. unit_buffs.cpp
  void startClock(BuffClock& clock);
  void stopClock();
  // Counts the rounds slept so far, and has it counted again in this round at a step that is about to change.
  void restep();

  // Folds: each takes the value so far and gives it with this buff applied.

  virtual void apply(PropertySet& props) const = 0;
  // Whether `apply` reads more of the battle than the buff itself, so that what it gives may change at any time.
  virtual bool dependsOnTheField() const { return false; }
  // Called by setTimeLeft when the buff, which had no end, is given one.
  virtual void onGotAnEnd() {}
  double getAttackSpeedFactor(double factor) const { return factor + factor * rule_.attack_speed / 10000; }
  double getMoveSpeedFactor(double factor) const { return factor + factor * rule_.move_speed / 10000; }
  double getBuffScaleFactor(double factor) const { return setsScale() ? rule_.scale / 10000 : factor; }
  bool setsScale() const { return rule_.scale > 0; }
  double getBuffFury(double fury) const { return rule_.fury_grow ? fury + change(*rule_.fury_grow, fury) : fury; }

  bool canBreakSkill() const { return rule_.breaks_skill; }
  bool lowersArmour() const { return rule_.lowers_armour; }
  bool isPositiveBuff() const { return rule_.positive; }
  bool isNegativeBuff() const { return rule_.negative; }

  // Seconds left; below 0 for a buff without an end.
  double timeLeft() const {
    if (asleep_) catchUpTo(roundsCounted());
    return time_;
  }
  void setTimeLeft(double seconds);
  // Its update only counts its time: no health over time, no requirement to follow, and no update of its class's own,
  // which the class table tells by clearing it.
  bool countsOnly() const { return counts_only_; }
  void setCountsOnly(bool counts_only);

  // What the owner's tick reads of every buff comes first, beside the table of hooks.
 protected:
  mutable double time_ = FOREVER;  // through timeLeft and setTimeLeft

 private:
  BuffClock* clock_ = nullptr;  // the owner's, while the buff is in its list
  // While it sleeps, `time_` stands as of round `counted_` of the clock, and the buff is not due before `wake_`.
  mutable std::uint32_t counted_ = 0;
  std::uint32_t wake_ = 0;
  bool asleep_ = false;

 protected:
  bool counts_only_ = true;
  bool finished_ = false;

 private:
  bool held_ = false;

 public:
  SkillSlot* skill_owner = nullptr;
  double multiple = 1;       // scales the property, hp and fury values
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

  const int id_;
  const BuffRule& rule_;
  BattleUnit& owner_;
  BattleUnit& caster_;
  const double growth_;  // what the level adds to each value

 private:
  // The rounds of the owner's clock that have reached it: in a tick, those not yet at its place have one less.
  std::uint32_t roundsCounted() const;
  // Counts the rounds slept up to `round`.
  void catchUpTo(std::uint32_t round) const;
  // Its time stands as of `round`: it sleeps until the first round in which it may run out.
  void sleepFrom(std::uint32_t round);
  // Counts the rounds slept up to `round`, and is counted in every tick from then on until it sleeps again.
  void wakeAt(std::uint32_t round);
  // Its count in a round in which it may run out.
  void countDown(std::uint32_t round, double dt);
};

}  // namespace tarvo
