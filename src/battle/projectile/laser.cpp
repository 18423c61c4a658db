/*
 * Lays a rectangle on the plane when the beam is made and strikes the units whose position lies in
 * the part of it that is out. Both kinds drive `hitCheck` from `afterStep`: one at the timetable's
 * strikes with the full length, the other each tick until it ends, with a length that grows and
 * then shrinks, remembering whom it has struck.
 */
#include "battle/projectile/laser.h"

#include "battle/core/hit_test.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

constexpr double DEFAULT_BUILD_TIME = 0.1;

}  // namespace

Laser::Laser(Skill& skill, std::optional<Vec2> screen_direction)
    : Projectile(skill, {.direction = screen_direction}), origin_(phys_position) {
  const Vec2 to_target = target ? target->getCenterPosition() - position : Vec2{};
  screen_vec = utils::vectorNormalize(screen_direction.value_or(to_target));
  // aoe_arg2 is a least length: a target further off stretches the beam to reach it.
  rect_height = std::max(utils::vectorLength(to_target), info().aoe_arg2 * PHYS_ATTACK_SCALE);

  // The rectangle covers the ground under the beam as it is drawn.
  length_ = PhysicsLayer::convertToPhysics2D(screen_vec * rect_height);
  if (target && !screen_direction) {
    // The drawn beam runs from hand to chest, the rectangle from foot to foot: it must not miss its own target.
    const Vec2 way = target->phys_position - origin_;
    length_ = utils::vectorNormalize(way) * std::max(length_.length(), way.length() + target->radius);
  }
  // aoe_arg1 reaches to either side, so the rectangle is twice as wide as that.
  half_width_ = length_.normalized().perpendicular() * (info().aoe_arg1 * PHYS_ATTACK_SCALE);
}

void Laser::hitCheck(bool once) {
  const Vec2 reach = length_ * chain_scale;
  if (reach == Vec2{} || half_width_ == Vec2{}) return;
  const std::array corners{origin_ + half_width_, origin_ - half_width_, origin_ - half_width_ + reach,
                           origin_ + half_width_ + reach};
  const auto chosen = [&](const BattleUnit& unit) {
    return unit.isAlive() && utils::checkInRectangle(corners, unit.phys_position) && skill().targetFilter(unit) &&
           !hasStruck(unit);
  };
  forEachChosenOfCopy(engine().units().getAliveUnits(skill().targetCamp()), chosen, [&](BattleUnit& unit) {
    if (once) struck_.push_back(&unit);
    hit(unit);
  });
}

LaserProjectile::LaserProjectile(Skill& skill, std::optional<Vec2> screen_direction)
    : Laser(skill, screen_direction), schedule_(timetable()) {
  if (terminated || info().chain_effect.empty()) return;
  showBeam({.kind = Beam::LASER,
            .to = target,
            .effect = info().chain_effect,
            .livetime = beamLivetime(),
            .buildtime = info().chain_build / 1000.0});
}

void LaserProjectile::afterStep(double dt) {
  // Nobody is recorded as struck, so a unit that stays inside is struck again at the next due
  // strike.
  if (strikeDue(schedule_, dt)) hitCheck(false);
}

ForthBackLaserProjectile::ForthBackLaserProjectile(Skill& skill)
    : Laser(skill, std::nullopt),
      chain_livetime_(info().chain_livetime / 1000.0),
      chain_buildtime_(info().chain_build > 0 ? info().chain_build / 1000.0 : DEFAULT_BUILD_TIME) {
  chain_scale = 0;
  if (terminated) return;
  showBeam({.kind = Beam::FORTH_BACK_LASER,
            .to = target,
            .effect = info().chain_effect,
            .head_effect = info().chain_head_effect,
            .livetime = chain_livetime_,
            .buildtime = chain_buildtime_});
}

void ForthBackLaserProjectile::afterStep(double dt) {
  // The inherited flight step comes first in the tick and may already have ended the shot.
  if (terminated) return;
  if (!in_return_ && chain_elapsed_ > chain_livetime_) {
    in_return_ = true;
    chain_elapsed_ = 0;
    // Units struck on the way out can be struck again on the way back.
    struck_.clear();
  } else if (in_return_ && chain_elapsed_ > chain_buildtime_) {
    return terminate();
  }
  chain_elapsed_ += dt;
  // With a build time of 0.1, an elapsed 0.05 puts half the beam out in either phase; past 0.1 it
  // stays full until the livetime is over.
  const double built = std::min(1.0, chain_elapsed_ / chain_buildtime_);
  chain_scale = in_return_ ? 1 - built : built;
  hitCheck(true);
}

}  // namespace tarvo
