/*
 * Combines the enabled behaviours into one force whose length is held to the agent's max_force.
 * Each behaviour yields a vector, and accumulateForce adds as much of it as the budget still
 * allows. The result stays in v_steering_force_, which forwardComponent and sideComponent project
 * onto the heading, so calculateSumForce has to run before them.
 */
#include "battle/physics/steering_behaviors.h"

#include <algorithm>

#include "battle/stage/vector_math.h"

namespace tarvo {
namespace {

using utils::vectorLength;
using utils::vectorNormalize;

constexpr double SEPERATION_LENGTH_MULTIPLIER = 1;
constexpr double SEPERATION_MULTIPLIER = 30;
constexpr double SEEK_MULTIPLIER = 5;
constexpr double SECONDS_PER_DECELERATION = 0.3;

}  // namespace

void SteeringBehaviors::setInterposeTarget(const Vec2* target, double distance) {
  interpose_target_ = target;
  interpose_distance_ = distance;
}

Vec2 SteeringBehaviors::calculateSumForce(std::span<const Vec2> others) {
  v_steering_force_ = {};
  if (hasBehavior(SEPERATION_TYPE)) accumulateForce(seperation(others) * SEPERATION_MULTIPLIER);
  if (hasBehavior(SEEK_TYPE) && seek_target_) accumulateForce(seek(*seek_target_));
  if (hasBehavior(ARRAIVE_TYPE) && seek_target_) accumulateForce(arrive(*seek_target_, DECELERATION_FAST));
  if (hasBehavior(INTERPOSE_TYPE)) accumulateForce(interpose());
  v_steering_force_ = utils::vectorTruncate(v_steering_force_, agent_.max_force);
  return v_steering_force_;
}

void SteeringBehaviors::accumulateForce(Vec2 force) {
  const double remaining = agent_.max_force - vectorLength(v_steering_force_);
  // With max_force 100 and a sum of length 80, a force of length 50 is cut to 20 and keeps its
  // direction.
  if (remaining > 0) v_steering_force_ += vectorNormalize(force) * std::min(vectorLength(force), remaining);
}

double SteeringBehaviors::forwardComponent() const { return utils::vectorDotMult(agent_.heading, v_steering_force_); }

double SteeringBehaviors::sideComponent() const {
  return utils::vectorDotMult(agent_.heading.perpendicular(), v_steering_force_) * agent_.max_turn_rate;
}

Vec2 SteeringBehaviors::seek(Vec2 target) const {
  // The multiplier scales the wanted velocity, not the force, so an agent already at max_speed
  // towards the target is still pushed on.
  return vectorNormalize(target - agent_.position) * (agent_.max_speed * SEEK_MULTIPLIER) - agent_.velocity;
}

Vec2 SteeringBehaviors::arrive(Vec2 target, Deceleration deceleration) const {
  const Vec2 way = target - agent_.position;
  const double distance = vectorLength(way);
  // Guards the division by distance below.
  if (distance == 0) return {};
  const double seconds = SECONDS_PER_DECELERATION * static_cast<int>(deceleration);
  // At 0.3 seconds, a distance of 30 asks for speed 100, which max_speed may cap; nearer the
  // target the speed falls in proportion.
  return way * (std::min(distance / seconds, agent_.max_speed) / distance) - agent_.velocity;
}

Vec2 SteeringBehaviors::seperation(std::span<const Vec2> others) const {
  Vec2 force;
  for (const Vec2 other : others) {
    const Vec2 away = agent_.position - other;
    const double distance = vectorLength(away);
    if (distance > agent_.radius) continue;
    // The push weakens with distance, and the floor of 1 stops it growing without bound for agents
    // that almost coincide.
    force += vectorNormalize(away) * (SEPERATION_LENGTH_MULTIPLIER / std::max(distance, 1.0));
  }
  return force;
}

Vec2 SteeringBehaviors::interpose() const {
  if (!seek_target_ || !interpose_target_ || interpose_distance_ <= 0) return {};
  const Vec2 post = *interpose_target_ + vectorNormalize(*seek_target_ - *interpose_target_) * interpose_distance_;
  return arrive(post, DECELERATION_NORMAL);
}

}  // namespace tarvo
