// Force-based steering for one free-moving agent: separation, seeking, arriving and interposing, served in that order
// until the agent's force is spent. Battle units do not use it; they move on the physics plane.
#pragma once

#include <span>

#include "base/geometry.h"

namespace tarvo {

struct SteeringAgent {
  Vec2 position;
  Vec2 velocity;
  Vec2 heading{1, 0};  // a unit vector; the agent's side is to its left
  double max_speed = 0;
  double max_force = 0;
  double max_turn_rate = 0;
  double radius = 0;  // others within it are neighbours
};

// The agent and the target positions are followed as they move, and must outlive their use here.
class SteeringBehaviors {
 public:
  enum BehaviorType : unsigned {
    NONE_TYPE = 0,
    SEEK_TYPE = 1,
    ARRAIVE_TYPE = 2,
    SEPERATION_TYPE = 4,
    INTERPOSE_TYPE = 8,
  };
  enum Deceleration : int { DECELERATION_FAST = 1, DECELERATION_NORMAL = 2, DECELERATION_SLOW = 3 };

  explicit SteeringBehaviors(const SteeringAgent& agent) : agent_(agent) {}

  void setBehaviorType(BehaviorType kind) { behavior_flags_ |= kind; }
  void clearBehaviors() { behavior_flags_ = NONE_TYPE; }
  bool hasBehavior(BehaviorType kind) const { return (behavior_flags_ & kind) != 0; }
  void setSeekTarget(const Vec2* target) { seek_target_ = target; }
  // Interposing keeps `distance` from this target, on the line towards the seek target.
  void setInterposeTarget(const Vec2* target, double distance);

  // `others` are the positions of everything else on the field.
  Vec2 calculateSumForce(std::span<const Vec2> others = {});
  Vec2 getSteeringForce() const { return v_steering_force_; }
  double forwardComponent() const;
  double sideComponent() const;

  Vec2 seek(Vec2 target) const;
  Vec2 arrive(Vec2 target, Deceleration deceleration) const;
  Vec2 seperation(std::span<const Vec2> others) const;
  Vec2 interpose() const;

 private:
  void accumulateForce(Vec2 force);

  const SteeringAgent& agent_;
  Vec2 v_steering_force_;
  const Vec2* seek_target_ = nullptr;
  const Vec2* interpose_target_ = nullptr;
  double interpose_distance_ = 0;
  unsigned behavior_flags_ = NONE_TYPE;
};

}  // namespace tarvo
