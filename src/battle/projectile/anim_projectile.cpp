/*
 * Places a still effect on its unit and, whenever the row's timetable makes a strike due, calls
 * the virtual `hit`, which strikes the unit or, for a bomb, may take effect at the stage point
 * instead.
 */
#include "battle/projectile/anim_projectile.h"

#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {

AnimProjectile::AnimProjectile(Skill& skill, BattleUnit& on, ShotLook shot_look)
    : SkillShot(skill, shot_look, "animProjectile"), schedule_(timetable()) {
  target = &on;
  position = source_position = on.position;
  view_position = on.getMirrorPosition(position);
}

void AnimProjectile::update(double dt) {
  if (!strikeDue(schedule_, dt)) return;
  first_unit = target;
  hit();
}

void AnimProjectile::hit() { skill().strike(*target, extra_params); }

TimingBoomProjectile::TimingBoomProjectile(Skill& skill, BattleUnit& on, Vec2 stage_point) : AnimProjectile(skill, on) {
  // The base constructor has put the shot on the unit; these lines then move it to the stage
  // point.
  phys_position = PhysicsLayer::convertToPhysics2D(stage_point);
  position = source_position = stage_point;
  view_position = on.getMirrorPosition(stage_point);
}

void TimingBoomProjectile::hit() {
  if (info().aoe_origin.empty()) {
    skill().takeEffectOn(*target);
  } else {
    skill().takeEffectAt(phys_position);
  }
}

}  // namespace tarvo
