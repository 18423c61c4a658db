// What the units' floor may ask of the battle, beyond the vocabulary's context: the population (unit/unit_registry.h),
// the tally of who dealt, took and healed what (unit/battle_statistics.h) and the ground that units move on (physics).
// The engine derives from this and lends each part here as it makes it.
#pragma once

#include "base/geometry.h"
#include "battle/core/battle_context.h"

namespace tarvo {

class BuffCreator;
class SkillCreator;
class UnitAuras;
struct CampLords;

// What picks a free unit's next step: a target, a cast, an attack, a walk or rest. The behaviour floor's.
class UnitMind {
 public:
  virtual void think(BattleUnit& unit) const = 0;

 protected:
  ~UnitMind() = default;
};

class UnitContext : public BattleContext {
 public:
  UnitRegistry& units() const { return *units_; }
  PhysicsLayer& physics() const { return *physics_; }
  AStarProxy& astar() const { return *astar_; }
  BattleStatistics& statistics() const { return *statistics_; }
  const UnitMind& mind() const { return *mind_; }
  // Set when the battle is set up.
  const CampLords& campLords(Camp camp) const { return *camp_lords_[camp]; }

  // The point reflected across the middle of the battlefield, as the defender sees it.
  Vec2 getMirrorPosition(Vec2 point) const;
  Vec2 getScreenMirrorPosition(Vec2 point) const;

  // What the units ask of the auras on the field, and how they make their skills and buffs.
  const UnitAuras& auras() const { return *auras_; }
  BuffCreator& buffCreator() const { return *buff_creator_; }
  SkillCreator& skillCreator() const { return *skill_creator_; }

 protected:
  using BattleContext::BattleContext;
  ~UnitContext() = default;

  UnitRegistry* units_ = nullptr;
  PhysicsLayer* physics_ = nullptr;
  AStarProxy* astar_ = nullptr;
  BattleStatistics* statistics_ = nullptr;
  const UnitMind* mind_ = nullptr;
  PerCamp<const CampLords*> camp_lords_;

  const UnitAuras* auras_ = nullptr;
  BuffCreator* buff_creator_ = nullptr;
  SkillCreator* skill_creator_ = nullptr;
};

}  // namespace tarvo
