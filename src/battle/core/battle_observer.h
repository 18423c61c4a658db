// What the simulation tells whoever draws it. Every method does nothing by default.
// An observer only looks: it never changes the battle or draws from its generator.
#pragma once

#include <string_view>

#include "battle/core/battle_define.h"
#include "battle/core/battle_fwd.h"

namespace tarvo {

// A text, number or effect that floats up from a unit's figure.
struct Popup {
  enum Style { DIGIT, BUFF, DEBUFF, SKILL_TITLE, TREASURE_TITLE, CSB };
  enum ValueKind { NO_VALUE, DAMAGE, HEAL, ENERGY };

  Style style = DIGIT;
  std::string_view text = {};  // BUFF, DEBUFF: a client text key; SKILL_TITLE: the name; CSB: the effect file
  ValueKind kind = NO_VALUE;
  double value = 0;  // the number shown; TREASURE_TITLE: the treasure id
  bool crit = false;
};

class BattleObserver {
 public:
  virtual ~BattleObserver() = default;

  // The battle as a whole.

  // `win` is told from the attacker's side. The result is to be shown after `delay` seconds.
  virtual void setGameOver(bool /*win*/, double /*delay*/) {}
  // Dim everything that is frozen, and undo that.
  virtual void onSceneFreezeBegin() {}
  virtual void onSceneFreezeEnd() {}
  // Let one more figure move during a freeze.
  virtual void unfreezeSpecificUnit(const BattleUnit&) {}
  virtual void playSound(std::string_view /*file*/) {}
  virtual void popupCreate(const BattleUnit&, const Popup&) {}

  // Units.

  // The unit has left without going to the graveyard: its figure can go.
  virtual void onUnitReleased(const BattleUnit&) {}

  // Skills, buffs and projectiles.

  virtual void onProjectileAdded(const SkillShot&) {}
};

}  // namespace tarvo
