// Missiles. Each keeps three tracks that reach the target together: `phys_position`, which alone decides anything,
// `position` on the screen, and `view_position` as drawn. A missile sits out the tick in which it is made.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/core/short_list.h"
#include "battle/projectile/skill_shot.h"

namespace tarvo {

// Where a missile starts and what it flies at.
struct Aim {
  BattleUnit* target = nullptr;          // null: the skill's, unless a direction is given
  std::optional<LaunchPoint> from = {};  // absent: the skill's launch point
  std::optional<Vec2> direction = {};    // a screen vector to fly along
};

// Flies straight and strikes what it touches: the first unit, or each unit once if the row makes it piercing.
class Projectile : public SkillShot {
 public:
  Projectile(Skill& skill, const Aim& aim) : Projectile(skill, aim, ShotLook::PLAIN) {}

  void update(double dt) final;
  // Also shows the explosion.
  void terminate() override;

 protected:
  Projectile(Skill& skill, const Aim& aim, ShotLook shot_look);

  // One tick of flight.
  virtual void step(double dt);
  // Runs in every tick after the step, in the birth tick too.
  virtual void afterStep(double /*dt*/) {}

  // Sets the three velocities so that the tracks reach these points together.
  void flyTo(const LaunchPoint& goal);
  void move(double dt);
  // For a row with a duration: counts it down, and gives true, for the missile then stays where it is.
  bool waitOutDuration(double dt);
  bool outOfRange() const { return distance_ > max_distance_; }
  bool touches(const BattleUnit& unit) const;
  bool hasStruck(const BattleUnit& unit) const;
  BattleUnit* firstTouched() const;
  // Strikes each unit that it touches and has not struck yet.
  void pierce(bool filtered);
  void hit(BattleUnit& unit);

  // What a homing step reads comes first and fills the rest of the line that the shot's target and skill begin, so
  // that its update reads that line and the entity's first; a straight flight's fields fill the next line.
  //
  // Whether a scene heard of it. Unseen, as in a headless battle or a catch-up, it is never drawn, so its view track
  // is neither aimed nor kept up as it flies: that track decides nothing.
  const bool seen_;
  bool on_target_ = false;  // a homing or rotating kind that has reached its target stays on it
  // How many of a unit's radii the test of a fast missile's last step counts; 0 when slow.
  const std::uint8_t sweep_radii_;
  // A tick has passed since its birth tick, which the engine's clock, only going forward, never comes back to: the
  // clock need not be asked again.
  bool grown_ = false;
  const int birthtick_;
  const double phys_speed_;
  double speed_ = 0;
  Vec2 previous_phys_position_;
  double distance_ = 0;  // flown, on the plane
  Vec2 phys_velocity_;
  const double max_distance_;
  std::optional<double> duration_time_;
  const Camp affected_camp_;
  double view_speed_ = 0;
  const LaunchPoint source_;
  ShortList<BattleUnit*, 8> struck_;  // kept only by the kinds that strike a unit once

 public:
  bool fire_event_when_hit = false;  // EVENT_PROJECTILE_HIT; read only by a hit, so after what the steps read

 private:
  void flyAlong(Vec2 screen_direction);
};

// Flies out to its range and back, striking every unit that it touches once each way.
class BoomerangProjectile final : public Projectile {
 public:
  BoomerangProjectile(Skill& skill, const Aim& aim) : Projectile(skill, aim) {}

 private:
  void step(double dt) override;
  void gobackToStart();

  std::optional<double> return_distance_;  // set once it has turned
};

// Stops at the first unit that it reaches and strikes it on the row's timetable.
class RotatingProjectile final : public Projectile {
 public:
  RotatingProjectile(Skill& skill, const Aim& aim);

 private:
  void step(double dt) override;

  HitSchedule schedule_;
};

// Homes on its target and ends if that is lost. With a timetable in the row it stays on contact and strikes by that.
class TrackProjectile : public Projectile {
 public:
  TrackProjectile(Skill& skill, const Aim& aim);

  // Ends without an explosion.
  void terminate() override { SkillShot::terminate(); }

 protected:
  virtual void onContact();

 private:
  void step(double dt) override;
  void home(double dt);

  HitSchedule schedule_;
};

// Flies from a unit to the caster, and on arrival strikes `start_target`.
class ReverseTrackProjectile : public TrackProjectile {
 public:
  ReverseTrackProjectile(Skill& skill, const BattleUnit& from, BattleUnit* start_target);

 private:
  void onContact() override;

  BattleUnit* start_target_;
};

// The same flight, only for show.
class ReverseTrackEffect final : public ReverseTrackProjectile {
 public:
  ReverseTrackEffect(Skill& skill, const BattleUnit& from) : ReverseTrackProjectile(skill, from, nullptr) {}
};

// A lob that comes down where its target stood at the launch.
class CurveProjectile : public Projectile {
 public:
  static constexpr double GRAVITY = 500;  // when the row gives none

  CurveProjectile(Skill& skill, const Aim& aim) : CurveProjectile(skill, aim, ShotLook::CURVE) {}

 protected:
  CurveProjectile(Skill& skill, const Aim& aim, ShotLook shot_look);

  virtual void land();
  // Where it comes down once it is close enough.
  virtual Vec2 landingPoint() const { return target_phys_position_; }

  // Where it will come down; for a lob that follows its target, where that target stood when it last followed it.
  Vec2 target_phys_position_;

 private:
  void step(double dt) override;

  double flight_distance_;
};

// A lob that is carried along with its target.
class TrackCurveProjectile final : public CurveProjectile {
 public:
  TrackCurveProjectile(Skill& skill, const Aim& aim);

 private:
  void afterStep(double dt) override;
  void land() override;
  // Where its target is now, which the shot follows only after its own step.
  Vec2 landingPoint() const override;

  Vec2 target_previous_view_position_;
};

}  // namespace tarvo
