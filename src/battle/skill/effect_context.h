// What the effects' floor (buffs, skills, projectiles and decks) may ask of the battle, beyond the units' context: the
// camps' decks and the queue of highlighted skills. The engine derives from this and lends each part here as it
// makes it. See docs/battle.md.
#pragma once

#include "battle/unit/unit_context.h"

namespace tarvo {

class EffectContext : public UnitContext {
 public:
  // A unit's context is always an effects' context too: the engine is the one battle there is, and it is both.
  static EffectContext& of(UnitContext& context) { return static_cast<EffectContext&>(context); }
  static const EffectContext& of(const UnitContext& context) { return static_cast<const EffectContext&>(context); }

  DeckData& getDeckData(Camp camp) const { return *decks_[camp]; }
  SkillHighlights& highlights() const { return *highlights_; }
  AuraManager& auraManager() const { return *aura_manager_; }
  BuffFactory& buffFactory() const { return *buff_factory_; }
  SkillFactory& skillFactory() const { return *skill_factory_; }

 protected:
  using UnitContext::UnitContext;
  ~EffectContext() = default;

  PerCamp<DeckData*> decks_;
  SkillHighlights* highlights_ = nullptr;
  AuraManager* aura_manager_ = nullptr;
  BuffFactory* buff_factory_ = nullptr;
  SkillFactory* skill_factory_ = nullptr;
};

}  // namespace tarvo
