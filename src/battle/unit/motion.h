// How a unit moves, besides where it stands: its velocities on the plane, the point its path leads to, a blink under
// way, its fixed facing and the skills that hold it parked. The unit keeps it and starts it afresh at each birth;
// others read it, and change it only through these operations or the unit's own.
//
// Every tick reads the velocities, the grant, the facing and whether a blink or its cool-down runs, which `Motion`
// holds; the path's point and the blink's point and times, which a tick reads only while it walks a path or blinks,
// are a `MotionPlan` that the unit keeps among its fields that few ticks read.
#pragma once

#include <cmath>
#include <optional>
#include <utility>

#include "base/geometry.h"
#include "battle/stage/vector_math.h"

namespace tarvo {

class MotionPlan {
 public:
  // The plane point of the path's cell that it is walking to.
  const std::optional<Vec2>& pathGoal() const { return path_goal_; }
  void setPathGoal(Vec2 point) { path_goal_ = point; }
  void clearPathGoal() { path_goal_.reset(); }

  // Where a blink lands.
  Vec2 blinkPoint() const { return blink_point_; }
  void aimBlink(Vec2 stage_point) { blink_point_ = stage_point; }

 private:
  friend class Motion;  // which keeps the blink's times
  std::optional<Vec2> path_goal_;
  Vec2 blink_point_;
  double blink_out_time_ = 0;
  double blink_cd_ = 0;
};

class Motion {
 public:
  // Plane velocities, in whole units a second: its own walk, and a push (a knock-back or a knock-up) that decays.
  // Both are rounded as they are set, so that their sum is whole too.
  Vec2 walk() const { return walk_; }
  void walkAt(Vec2 velocity) { walk_ = utils::vectorRound(velocity); }
  void stop() { walk_ = {}; }
  Vec2 push() const { return push_; }
  bool pushed() const { return push_ != Vec2{}; }
  void pushAt(Vec2 velocity) { push_ = utils::vectorRound(velocity); }
  // What is left of the push for this step, after which it decays by `decay`; nothing once it is below half a
  // unit a second in both axes, and then the push is over.
  std::optional<Vec2> spendPush(double decay) {
    if (std::abs(push_.x) < 0.5 && std::abs(push_.y) < 0.5) {
      push_ = {};
      return std::nullopt;
    }
    return std::exchange(push_, utils::vectorRound(push_ * decay));
  }

  // Whether its agent has been granted a speed. `grant` says whether it had none.
  bool granted() const { return granted_; }
  bool grant() { return !std::exchange(granted_, true); }
  void withdraw() { granted_ = false; }

  // A facing set once, which neither targets nor walking turn.
  bool facingFixed() const { return facing_fixed_; }
  void fixFacing() { facing_fixed_ = true; }

  // Skills that hold its agent on the parking spot until it lands.
  bool parked() const { return parked_by_ > 0; }
  int parkings() const { return parked_by_; }
  void park() { ++parked_by_; }
  void unpark() { --parked_by_; }

  // A blink: gone for a while, then back at the point aimed at; another waits for the cool-down. The times are kept
  // in the unit's plan, and counted only while they run.
  bool inBlink() const { return in_blink_; }
  bool blinkCooling() const { return blink_cooling_; }
  void blinkOut(MotionPlan& plan, double seconds, double cooldown) {
    in_blink_ = true;
    plan.blink_out_time_ = seconds;
    plan.blink_cd_ = cooldown;
    blink_cooling_ = cooldown > 0;
  }
  // Counts the blink's times down. True when the time away is over and the unit is to come back.
  bool tickBlink(MotionPlan& plan, double dt) {
    if (blink_cooling_) blink_cooling_ = (plan.blink_cd_ -= dt) > 0;
    return in_blink_ && (plan.blink_out_time_ -= dt) < 0;
  }
  void endBlink(MotionPlan& plan) {
    in_blink_ = false;
    plan.blink_out_time_ = 0;
  }
  // Death ends a blink where it stands.
  void dropBlink() { in_blink_ = false; }

 private:
  Vec2 walk_;
  Vec2 push_;
  bool granted_ = false;
  bool facing_fixed_ = false;
  bool in_blink_ = false;
  bool blink_cooling_ = false;  // the cool-down is above 0
  int parked_by_ = 0;
};

}  // namespace tarvo
