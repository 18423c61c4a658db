// Effects that go from unit to unit, never twice to the same one.
#pragma once

#include "base/lifetime.h"
#include "battle/projectile/skill_shot.h"

namespace tarvo {

// What the kinds of chain share: the way so far and the choice of the next unit.
class ChainBase : public SkillShot {
 protected:
  ChainBase(Skill& skill, BattleUnit& first);

  // Goes on from the present target to the next unit. False when no jump or no unit is left.
  bool jump();
  // Draws the last jump.
  void showBeam();

  BattleUnit* source_ = nullptr;  // where the last jump began; null for the caster's launch point
  int jumps_remaining_;

 private:
  BattleUnit* findNextTaeget() const;

  UnitList visited_;
};

// Strikes its target after the row's gap, then jumps on.
class Chain final : public ChainBase {
 public:
  Chain(Skill& skill, BattleUnit& first);

  void update(double dt) override;

 private:
  double jump_timer_;
};

// Stays on one unit and strikes it on the row's timetable.
class AnimChain final : public ChainBase {
 public:
  AnimChain(Skill& skill, BattleUnit& first);

  void update(double dt) override;

 private:
  HitSchedule schedule_;
};

// Jumps by homing missiles: each unit struck sends the next one off. It ends when a missile is lost.
class ChainBullet final : public ChainBase {
 public:
  ChainBullet(Skill& skill, BattleUnit& first);

  void update(double dt) override;
  void terminate() override;

 private:
  void fire();
  void nextJump();

  int missile_id_ = 0;  // a missile is released a while after it ends
  Owner handlers_;
};

}  // namespace tarvo
