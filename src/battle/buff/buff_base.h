// A timed effect on one unit: property changes, control effects, a mark, health over time, and their looks. An aura is
// a buff too, but the aura manager carries it in place of its owner.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_observer.h"
#include "battle/unit/buff_data.h"
#include "battle/unit/buff_entry.h"
#include "battle/unit/buff_rule.h"
#include "battle/unit/unit_makers.h"

namespace tarvo {

class BuffBase : public BuffEntry {
 public:
  BuffBase(const BuffRule& rule, const BuffOrder& order);

  EffectContext& engine() const;

  // Life cycle, driven by the owner. A buff that the owner drops sees none of these.

  void onAttach() override;
  void update(double dt) override;
  // Called after the buff has left the owner's list.
  void onRemoved() override;
  void onGotAnEnd() override;
  // False while the giving skill's requirement fails, and the buff applies nothing.
  bool applying() const { return applying_; }

  // Folds: each takes the value so far and gives it with this buff applied.

  void apply(PropertySet& props) const override;

  // Classification.

  bool hasControlEffect(ControlEffect effect) const;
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

 protected:
  // The health that a quarter second gives or takes; the row's sign decides which.
  virtual double calcPersistantDamageBySkill(double value) { return value; }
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
  void changeHpOverTime(double dt);
  void applyControlEffect(ControlEffect effect, bool direct);
  bool refuses(ControlEffect effect, bool direct);
  void onControlEffectBegan(ControlEffect effect, bool direct);
  void purgeNegativeEffects();
  void clearControlEffects();
  void releaseFigure();
  void showPopupTxt() const;

  double hp_grow_per_time_;
  double hp_grow_time_ = 0;
  const bool follows_requirement_;  // the row asks that the giving skill's requirement hold, as long as it lasts
  bool applying_ = true;            // false while the giving skill's requirement fails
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

// A unit's buff entry as the buff that it is: every entry is one.
inline BuffBase& buffOf(BuffEntry& entry) { return static_cast<BuffBase&>(entry); }
inline const BuffBase& buffOf(const BuffEntry& entry) { return static_cast<const BuffBase&>(entry); }
inline BuffBase* buffOf(BuffEntry* entry) { return static_cast<BuffBase*>(entry); }
inline const BuffBase* buffOf(const BuffEntry* entry) { return static_cast<const BuffBase*>(entry); }

}  // namespace tarvo
