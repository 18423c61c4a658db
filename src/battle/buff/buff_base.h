// A timed effect on one unit: property changes, control effects, a mark, health over time, and their looks. An aura is
// a buff too, but the aura manager carries it in place of its owner.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_observer.h"
#include "battle/unit/buff_data.h"
#include "battle/unit/buff_rule.h"
#include "battle/unit/unit_makers.h"

namespace tarvo {

class BuffBase {
 public:
  BuffBase(const BuffRule& rule, const BuffOrder& order);
  virtual ~BuffBase() = default;
  BuffBase(const BuffBase&) = delete;
  BuffBase& operator=(const BuffBase&) = delete;

  int id() const { return id_; }
  const BuffDataRow& info() const { return rule_.row; }
  const BuffRule& rule() const { return rule_; }
  BattleUnit& owner() const { return owner_; }
  BattleUnit& caster() const { return caster_; }
  EffectContext& engine() const;

  // Life cycle, driven by the owner. A buff that the owner drops sees none of these.

  virtual void onAttach();
  virtual void update(double dt);
  // The owner's call each tick, `scene` telling whether the battle is drawn: the update, or for a plain buff that only
  // counts its time, that count alone.
  void tick(double dt, bool scene) {
    if (!counts_only || scene) return update(dt);
    if (time < 0 || finished_) return;
    time -= dt;
    if (time < 0) expire();
  }
  // Called after the buff has left the owner's list.
  virtual void onRemoved();
  // A further copy of a stacking buff has arrived.
  virtual void onBuffOverlay(int count) { buff_overlay = count; }
  bool finished() const { return finished_; }
  // False while the giving skill's requirement fails, and the buff applies nothing.
  bool applying() const { return applying_; }
  // Taken by a unit or by the auras. The factory lets go of a buff that was never held, or that has been removed, when
  // the tick ends: whoever keeps one longer keeps its owner and serial, never the pointer.
  void hold() { held_ = true; }
  bool spent() const { return !held_ || finished_; }
  std::uint64_t serial = 0;  // unique in the battle
  // Its update only counts its time: no health over time, no requirement to follow, and no update of its class's own,
  // which the class table tells by clearing it. Read with `time` in the first cache line of every buff's tick.
  bool counts_only = true;

  // Folds: each takes the value so far and gives it with this buff applied.

  virtual void apply(PropertySet& props) const;
  // Whether `apply` reads more of the battle than the buff itself, so that what it gives may change at any time.
  virtual bool dependsOnTheField() const { return false; }
  double getAttackSpeedFactor(double factor) const { return factor + factor * rule_.attack_speed / 10000; }
  double getMoveSpeedFactor(double factor) const { return factor + factor * rule_.move_speed / 10000; }
  double getBuffScaleFactor(double factor) const { return rule_.scale > 0 ? rule_.scale / 10000 : factor; }
  double getBuffFury(double fury) const { return rule_.fury_grow ? fury + change(*rule_.fury_grow, fury) : fury; }

  // Classification.

  bool hasControlEffect(ControlEffect effect) const;
  bool canBreakSkill() const { return rule_.breaks_skill; }
  bool lowersArmour() const { return rule_.lowers_armour; }
  bool isPositiveBuff() const { return rule_.positive; }
  bool isNegativeBuff() const { return rule_.negative; }
  bool isAruaEffect() const;
  bool isUnique() const;

  // Looks. Showing waits until the owner has a figure, and happens once.

  void buffShow();
  void buffDisappear();

  // As an aura; driven by the aura manager.

  // One tick for a unit inside.
  void auraUpdate(double dt, BattleUnit& unit);
  // Lets go of the units that auraUpdate has not seen since the last call.
  void detachUpdate();
  // Where the owner stood when the buff was made: the centre of a fixed aura.
  Vec2 auraPosition() const { return aura_position_; }

  Skill* skill_owner = nullptr;
  double time = FOREVER;  // seconds left
  double multiple = 1;    // scales the property, hp and fury values
  int buff_overlay = 1;   // stacks

 protected:
  // The health that a quarter second gives or takes; the row's sign decides which.
  virtual double calcPersistantDamageBySkill(double value) { return value; }
  // By how much `amount` changes a value that stands at `current`, unrounded.
  double change(const BuffAmount& amount, double current) const;
  // Tells the player that the owner shrugged the buff off, and keeps its looks from showing.
  void showImmune();

  EffectId effect_puppet_ = NO_EFFECT;

 private:
  struct AuraMember {
    BattleUnit* unit;
    EffectId puppet;
    bool seen;
  };

  double hpPerPulse() const;
  void expire();
  void changeHpOverTime(double dt);
  void applyControlEffect(ControlEffect effect, bool direct);
  bool refuses(ControlEffect effect, bool direct);
  void onControlEffectBegan(ControlEffect effect, bool direct);
  void purgeNegativeEffects();
  void clearControlEffects();
  void releaseFigure();
  void showPopupTxt() const;

  const BuffRule& rule_;
  BattleUnit& owner_;
  BattleUnit& caster_;
  int id_;
  double growth_;  // what the level adds to each value
  double hp_grow_per_time_;
  double hp_grow_time_ = 0;
  const bool follows_requirement_;  // the row asks that the giving skill's requirement hold, as long as it lasts
  bool applying_ = true;            // false while the giving skill's requirement fails
  bool finished_ = false;
  bool held_ = false;
  // What this buff has added to the owner's counts, as many times as it added each.
  std::array<std::uint8_t, CONTROL_EFFECT_COUNT> held_effects_{};

  Vec2 aura_position_;
  std::vector<AuraMember> aura_members_;

  EffectId aura_ground_puppet_ = NO_EFFECT;
  bool effect_showed_ = false;
  bool shader_showed_ = false;
  bool dont_show_effect_ = false;
  bool dont_show_shader_ = false;
};

}  // namespace tarvo
