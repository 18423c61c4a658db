// Beams that strike the units of the target camp inside a rectangle of the plane. The rectangle stays where it was
// laid, even if the caster moves.
#pragma once

#include "battle/projectile/projectile.h"

namespace tarvo {

class Laser : public Projectile {
 public:
  // For drawing: the beam's direction and full length on the screen, and how much of it is out.
  Vec2 screen_vec;
  double rect_height = 0;
  double chain_scale = 1;

 protected:
  // Along the screen direction if one is given, else at the skill's target, which must exist then.
  Laser(Skill& skill, std::optional<Vec2> screen_direction);

  // Strikes the units inside the part of the beam that is out; with `once`, only those not struck yet.
  void hitCheck(bool once);

 private:
  Vec2 origin_;
  Vec2 half_width_;
  Vec2 length_;
};

// Strikes everyone inside at each point of the row's timetable.
class LaserProjectile final : public Laser {
 public:
  explicit LaserProjectile(Skill& skill, std::optional<Vec2> screen_direction = {});

 private:
  void step(double /*dt*/) override {}
  void afterStep(double dt) override;

  HitSchedule schedule_;
};

// Grows, holds and draws back, striking each unit once on the way out and once on the way back.
class ForthBackLaserProjectile final : public Laser {
 public:
  explicit ForthBackLaserProjectile(Skill& skill);

 private:
  void afterStep(double dt) override;

  const double chain_livetime_;
  const double chain_buildtime_;
  double chain_elapsed_ = 0;
  bool in_return_ = false;
};

}  // namespace tarvo
