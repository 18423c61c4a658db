// The actors of what skills send out: straight missiles, lobs, and effects that stand on an area.
#pragma once

#include "battle/core/battle_fwd.h"
#include "ui/puppets/effects.h"
#include "views/fight/actors/actor.h"

namespace tarvo::fight {

// A missile that points along its flight.
class ProjectileActor : public Actor {
 public:
  ProjectileActor(ActorStage& stage, const SkillShot& shot);

  bool isOver() const override;
  void update(double dt) override;
  void freeze() override { puppet_.freeze(); }
  void unfreeze() override { puppet_.unfreeze(); }
  void onRemoved() override;
  void explode() const;

 protected:
  // Where it is drawn so many seconds after the last tick, and where it is heading then.
  struct Pose {
    Vec2 position;
    Vec2 heading;
    int z_order;
  };

  void initialize() override;
  virtual Pose poseAfter(double seconds) const;
  virtual Vec2 explosionPoint() const;

  const SkillShot& shot_;

 private:
  void place(double seconds);

  PuppetContainer puppet_;
  NodePtr tail_;                 // on the map, where its ribbon stays behind
  double disappear_time_ = 0.2;  // for which a shot with delayed disappearance outlasts its end
};

// Stands where it was set down, perhaps with a second effect on its target.
class AnimProjectileActor final : public ProjectileActor {
 public:
  using ProjectileActor::ProjectileActor;

  bool isOver() const override { return entity().terminated; }
  void update(double dt) override;
  void onRemoved() override;

 private:
  void initialize() override;
  Pose poseAfter(double seconds) const override;

  PuppetContainer attached_effect_;
};

// A lob: its height is drawn above the row that it was launched from.
class CurveProjectileActor : public ProjectileActor {
 public:
  using ProjectileActor::ProjectileActor;

 protected:
  Pose poseAfter(double seconds) const override;
};

// A lob that is carried along with its target, and bursts where it is.
class TrackCurveProjectileActor final : public CurveProjectileActor {
 public:
  using CurveProjectileActor::CurveProjectileActor;

 private:
  Pose poseAfter(double seconds) const override;
  Vec2 explosionPoint() const override { return poseAfter(0).position; }
};

// The actor that suits the shot's look. Null for a chain, of which only the beams are drawn.
std::shared_ptr<ProjectileActor> makeProjectileActor(ActorStage& stage, const SkillShot& shot);

}  // namespace tarvo::fight
