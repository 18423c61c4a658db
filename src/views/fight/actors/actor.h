// What draws one entity of the battle: a unit, a projectile or a beam. It only reads its entity.
#pragma once

#include <cmath>
#include <numbers>

#include "battle/match/battle_view_parts.h"
#include "engine/node.h"

namespace tarvo::fight {

class ActorStage;

class Actor : public Node {
 public:
  const Entity& entity() const { return entity_; }
  // Whether the stage is to take it away.
  virtual bool isOver() const = 0;
  // One frame. While the entity is frozen the stage calls `updateFrozen` in its place.
  void update(double dt) override = 0;
  virtual void updateFrozen() {}

  // Holds the art still, and lets it go on.
  virtual void freeze() = 0;
  virtual void unfreeze() = 0;
  // The same, but what a freeze of the battle or a stun holds still stays so.
  virtual void unfreezeUnlessHeld() {
    if (!entity_.frozen_actor) unfreeze();
  }
  virtual void setTint(Color tint) { setColor(tint); }
  // Takes away what it has put elsewhere on the field.
  virtual void onRemoved() {}

 protected:
  Actor(ActorStage& stage, const Entity& entity) : stage_(stage), entity_(entity) {}

  ActorStage& stage_;

 private:
  const Entity& entity_;
};

// The rotation that turns art drawn pointing right along the heading.
inline double rotationAlong(Vec2 heading) { return -std::atan2(heading.y, heading.x) * 180 / std::numbers::pi; }

}  // namespace tarvo::fight
