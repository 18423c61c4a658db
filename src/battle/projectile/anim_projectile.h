// Effects that stand still and strike on the row's timetable, from the tick in which they are made.
#pragma once

#include "battle/projectile/skill_shot.h"

namespace tarvo {

// Strikes its target, or the area round it, wherever that unit is by then.
class AnimProjectile : public SkillShot {
 public:
  AnimProjectile(Skill& skill, BattleUnit& on, ShotLook shot_look = ShotLook::ANIM);

  void update(double dt) override;

 protected:
  virtual void hit();

 private:
  HitSchedule schedule_;
};

// The same, drawn as a missile.
class StableProjectile final : public AnimProjectile {
 public:
  StableProjectile(Skill& skill, BattleUnit& on) : AnimProjectile(skill, on, ShotLook::PLAIN) {}
};

// A bomb: its area stays at the stage point where it was set down.
class TimingBoomProjectile final : public AnimProjectile {
 public:
  TimingBoomProjectile(Skill& skill, BattleUnit& on, Vec2 stage_point);

 private:
  void hit() override;
};

}  // namespace tarvo
