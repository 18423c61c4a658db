/*
 * Moves missiles tick by tick and strikes what they touch. The constructor places and aims the
 * three tracks; `update` then runs the kind's `step`, and after it `afterStep`. A straight flight
 * moves, looks for touched units and checks its range; boomerangs turn round at that range, homing
 * shots steer by their target anew each tick, and lobs ignore units on the way and act where they
 * land. The kinds that strike by touch do so through `hit`, which can also fire an event.
 */
#include "battle/projectile/projectile.h"

#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

constexpr double RANGE_MARGIN = 150;     // that a missile flies beyond its skill's range
constexpr double OFF_EVERY_MAP = 10000;  // the range of a missile without one
constexpr int FAST_SPEED = 600;
constexpr int TOP_SPEED = 1200;
constexpr double SWEEP_MARGIN = 10;
constexpr double HOME_RADIUS = 20;     // within which a boomerang is caught
constexpr double LANDING_RADIUS = 40;  // of a lob

LaunchPoint rounded(const LaunchPoint& point) {
  return {utils::vectorRound(point.position), utils::vectorRound(point.phys_position),
          utils::vectorRound(point.view_position)};
}

// tile_distance only switches the limit on; the length comes from the skill's range: a range of
// 450 gives 600 before scaling.
double rangeOf(const Skill& skill) {
  if (skill.info().tile_distance == 0) return OFF_EVERY_MAP;
  return (skill.info().target_max_range + RANGE_MARGIN) * PHYS_ATTACK_SCALE * skill.caster().getScale();
}

Vec2 velocityTo(Vec2 from, Vec2 to, double speed) { return utils::vectorRound((to - from).normalized() * speed); }

// Never past the goal: a step longer than the hit radius would swing round it for ever.
Vec2 stepTowards(Vec2 from, Vec2 to, double length) {
  const double left = distance(from, to);
  return utils::vectorRound(left <= length ? to : from + (to - from) / left * length);
}

}  // namespace

// The sweep counts no radii at a speed of 600, one at 601 and two at 1201. The start has to be in
// place before `flyTo`, which measures its way from there. A direction wins over a target.
Projectile::Projectile(Skill& skill, const Aim& aim, ShotLook shot_look)
    : SkillShot(skill, shot_look, "projectile"),
      seen_(engine().runWithScene()),
      sweep_radii_((info().tile_xy_speed > FAST_SPEED) + (info().tile_xy_speed > TOP_SPEED)),
      birthtick_(engine().ticks()),
      phys_speed_(info().tile_xy_speed * PHYS_SPEED_SCALE),
      max_distance_(rangeOf(skill)),
      affected_camp_(skill.affectedCamp()),
      source_(rounded(aim.from ? *aim.from : skill.launchPoint())) {
  previous_phys_position_ = source_.phys_position;
  target = aim.target ? aim.target : skill.target;
  radius = info().tile_radius * COMMON_PHY_SCALE;
  position = source_position = source_.position;
  phys_position = source_.phys_position;
  view_position = source_.view_position;
  z_speed = info().tile_z_speed;
  gravity = info().tile_gravity;
  use_actor_terminated = info().tile_delay_disappear > 0;
  if (info().tile_duration > 0) duration_time_ = info().tile_duration / 1000.0;

  if (aim.direction) {
    flyAlong(*aim.direction);
  } else if (target) {
    flyTo(LaunchPoint::centreOf(*target));
  } else {
    // Set directly: a missile with nothing to fly at ends without an explosion.
    terminated = true;
  }
}

void Projectile::flyTo(const LaunchPoint& goal) {
  const double way = utils::vectorDistance(goal.phys_position, phys_position);
  // For example, 200 to go on the plane at speed 100 is 0.5 trips per second, so a screen way of
  // 300 is flown at 150 and both tracks take 2 seconds. No way to go gives 0 instead of a division
  // by zero.
  const double trips_per_second = way > 0 ? phys_speed_ / way : 0;
  speed_ = utils::vectorDistance(goal.position, position) * trips_per_second;
  phys_velocity_ = velocityTo(phys_position, goal.phys_position, phys_speed_);
  velocity = velocityTo(position, goal.position, speed_);
  if (!seen_) return;
  view_speed_ = utils::vectorDistance(goal.view_position, view_position) * trips_per_second;
  view_velocity = velocityTo(view_position, goal.view_position, view_speed_);
}

void Projectile::flyAlong(Vec2 screen_direction) {
  const Vec2 step = screen_direction.normalized() * phys_speed_;
  speed_ = view_speed_ = phys_speed_;
  velocity = utils::vectorRound(step);
  phys_velocity_ = utils::vectorRound(PhysicsLayer::convertToPhysics2D(step));
  view_velocity = engine().needMirror() ? -velocity : velocity;
}

void Projectile::update(double dt) {
  if (terminated) return;
  if (!grown_) grown_ = birthtick_ != engine().ticks();
  if (grown_) step(dt);
  afterStep(dt);
}

void Projectile::step(double dt) {
  if (waitOutDuration(dt)) return;
  move(dt);
  if (info().tile_piercing > 0) {
    pierce(true);
  } else if (BattleUnit* unit = firstTouched()) {
    hit(*unit);
    return terminate();
  }
  if (outOfRange()) terminate();
}

void Projectile::terminate() {
  // Shows the explosion once, however often the end is called for.
  if (terminated) return;
  engine().observer().explodeProjectile(*this);
  SkillShot::terminate();
}

bool Projectile::waitOutDuration(double dt) {
  if (!duration_time_) return false;
  *duration_time_ -= dt;
  if (*duration_time_ <= 0) terminate();
  return true;
}

void Projectile::move(double dt) {
  // Kept for the sweep in `touches`, so it must be taken before the position changes.
  previous_phys_position_ = phys_position;
  z_speed -= gravity * dt;
  distance_ += phys_speed_ * dt;
  position = utils::vectorRound(position + velocity * dt);
  phys_position = utils::vectorRound(phys_position + phys_velocity_ * dt);
  if (seen_) view_position = utils::vectorRound(view_position + view_velocity * dt);
}

bool Projectile::touches(const BattleUnit& unit) const {
  const auto within = [&unit](Vec2 point, double reach) {
    // Most units are far off: rounding cannot change that verdict, so it is skipped for them.
    const double distance_sq = distanceSquared(point, unit.phys_position);
    // The spare 1 allows for rounding, which may move each side by a half: squares of 100.4 and
    // 99.6 both round to 100 and count as a touch, though the first is larger.
    return distance_sq <= reach * reach + 1 && utils::round(distance_sq) <= utils::round(reach * reach);
  };
  // A fast missile can step over a unit between two ticks, so the middle of its last step is
  // tested as well, with a wider reach.
  const bool close =
      within(phys_position, radius + unit.radius / 2) ||
      (sweep_radii_ > 0 && within(utils::vectorMid(phys_position, previous_phys_position_),
                                  radius + SWEEP_MARGIN * COMMON_PHY_SCALE + unit.radius * sweep_radii_));
  return close && !unit.has(ControlEffect::UNTARGETABLE);
}

bool Projectile::hasStruck(const BattleUnit& unit) const { return struck_.contains(&unit); }

// Gives the first in the list's order, not the nearest.
BattleUnit* Projectile::firstTouched() const {
  for (BattleUnit* unit : engine().units().getAliveUnits(affected_camp_)) {
    if (touches(*unit) && skill().targetFilter(*unit)) return unit;
  }
  return nullptr;
}

void Projectile::pierce(bool filtered) {
  const auto chosen = [&](const BattleUnit& unit) {
    return touches(unit) && unit.isAlive() && !hasStruck(unit) && (!filtered || skill().targetFilter(unit));
  };
  forEachChosenOfCopy(engine().units().getAliveUnits(affected_camp_), chosen, [&](BattleUnit& unit) {
    struck_.push_back(&unit);
    hit(unit);
  });
}

void Projectile::hit(BattleUnit& unit) {
  if (!first_unit) first_unit = &unit;
  skill().strike(unit, extra_params);
  if (fire_event_when_hit) engine().events().fireEvent(EVENT_PROJECTILE_HIT, *this);
}

// BoomerangProjectile.

void BoomerangProjectile::step(double dt) {
  if (waitOutDuration(dt)) return;
  if (return_distance_) {
    const bool caught = utils::vectorDistanceSq(phys_position, source_.phys_position) < HOME_RADIUS * HOME_RADIUS;
    // The second test ends a flight that stepped over the circle round its start: it has flown as
    // far as the way home is long.
    if (caught || distance_ >= *return_distance_) return terminate();
  }
  move(dt);
  pierce(false);
  if (!return_distance_ && outOfRange()) gobackToStart();
}

void BoomerangProjectile::gobackToStart() {
  // From here the distance counts the way home, and units struck on the way out may be struck
  // again.
  distance_ = 0;
  struck_.clear();
  return_distance_ = distance(phys_position, source_.phys_position);
  flyTo(source_);
}

// RotatingProjectile.

RotatingProjectile::RotatingProjectile(Skill& skill, const Aim& aim) : Projectile(skill, aim), schedule_(timetable()) {}

void RotatingProjectile::step(double dt) {
  if (on_target_) {
    if (strikeDue(schedule_, dt)) hit(*target);
    return;
  }
  move(dt);
  if (BattleUnit* unit = firstTouched()) {
    target = unit;
    // Contact only stops the missile; strikes can begin with the next step.
    on_target_ = true;
    view_velocity = {};
  }
  if (outOfRange()) terminate();
}

// TrackProjectile.

TrackProjectile::TrackProjectile(Skill& skill, const Aim& aim) : Projectile(skill, aim), schedule_(timetable()) {}

void TrackProjectile::step(double dt) {
  // A target in STATE_DEAD_ATTACK is not alive but is still followed. The test comes before the
  // strikes, so a missile that stays on its target ends with it too.
  const bool gone = !target->isAlive() && target->state != STATE_DEAD_ATTACK;
  if (gone || target->has(ControlEffect::UNTARGETABLE)) return terminate();
  if (on_target_) {
    if (strikeDue(schedule_, dt)) hit(*target);
    return;
  }
  home(dt);
  if (touches(*target)) onContact();
}

// Adds nothing to `distance_`, and the homing step checks no range: the flight goes on until
// contact or the loss of the target.
void TrackProjectile::home(double dt) {
  previous_phys_position_ = phys_position;
  phys_position = stepTowards(phys_position, target->phys_position, phys_speed_ * dt);
  position = stepTowards(position, target->getCenterPosition(), speed_ * dt);
  if (!seen_) return;
  const Vec2 seen_goal = target->getMirrorCenterPosition();
  view_position = stepTowards(view_position, seen_goal, view_speed_ * dt);
  view_velocity = velocityTo(view_position, seen_goal, view_speed_);
}

void TrackProjectile::onContact() {
  if (info().tile_duration > 0 && !info().tile_points.empty()) {
    on_target_ = true;
    view_velocity = {};
    return;
  }
  hit(*target);
  // Named in full to show the explosion, which this class's own `terminate` leaves out.
  Projectile::terminate();
}

ReverseTrackProjectile::ReverseTrackProjectile(Skill& skill, const BattleUnit& from, BattleUnit* start_target)
    : TrackProjectile(skill, {.target = &skill.caster(), .from = LaunchPoint::centreOf(from)}),
      start_target_(start_target) {}

void ReverseTrackProjectile::onContact() {
  if (start_target_) hit(*start_target_);
  terminate();
}

// CurveProjectile.

CurveProjectile::CurveProjectile(Skill& skill, const Aim& aim, ShotLook shot_look)
    : Projectile(skill, aim, shot_look),
      target_phys_position_(target ? target->phys_position : phys_position),
      flight_distance_(distance(phys_position, target_phys_position_)) {
  if (gravity <= 0) gravity = GRAVITY;
  source_position = view_position;
  z_speed = 0;
  if (!target || view_speed_ <= 0) return;
  // Thrown up so that it comes down on the target's centre.
  const Vec2 end = target->getMirrorCenterPosition();
  const double flight_time = utils::vectorDistance(view_position, end) / view_speed_;
  // Solves rise = z_speed * t - gravity * t * t / 2. For a rise of 100 in 2 seconds under a
  // gravity of 500: 50 + 500 = 550, and 550 * 2 - 1000 is 100 again.
  z_speed = (end.y - view_position.y) / flight_time + gravity * flight_time / 2;
}

void CurveProjectile::step(double dt) {
  height += z_speed * dt;
  move(dt);
  if (outOfRange()) return terminate();
  // A fast lob can step right over its landing circle.
  const Vec2 landing = landingPoint();
  // With 400 to fly and steps of 300, the lob is 100 short, then 200 past, both outside the
  // circle; having flown 600, it is set on the landing point and passes the next test.
  if (distance_ >= flight_distance_) phys_position = landing;
  if (utils::vectorDistanceSq(phys_position, landing) > LANDING_RADIUS * LANDING_RADIUS) return;
  land();
  terminate();
}

void CurveProjectile::land() {
  if (!info().aoe_origin.empty()) {
    skill().takeEffectAt(target_phys_position_);
  } else if (utils::vectorDistanceSq(phys_position, target->phys_position) < LANDING_RADIUS * LANDING_RADIUS) {
    // Without an area, a target that is 40 or more away from where the lob comes down is not hit.
    skill().takeEffectOn(*target);
  }
}

TrackCurveProjectile::TrackCurveProjectile(Skill& skill, const Aim& aim)
    : CurveProjectile(skill, aim, ShotLook::TRACK_CURVE),
      target_previous_view_position_(target ? target->getMirrorCenterPosition() : Vec2{}) {}

void TrackCurveProjectile::afterStep(double /*dt*/) {
  // Shifts the shot by what its target has moved since the last tick: from 100 to 110 gives 10.
  // The exchange stores the new place for the next tick.
  phys_position += target->phys_position - std::exchange(target_phys_position_, target->phys_position);
  const Vec2 seen_at = target->getMirrorCenterPosition();
  const Vec2 seen_move = seen_at - std::exchange(target_previous_view_position_, seen_at);
  view_position += seen_move;
  view_y_offset += seen_move.y;
}

// Tests no distance, since the landing point is the target's own position: walking away does not
// avoid the strike.
void TrackCurveProjectile::land() { skill().strike(*target, {}); }

Vec2 TrackCurveProjectile::landingPoint() const { return target->phys_position; }

}  // namespace tarvo
