/*
 * Draws a shot between battle ticks: place() asks poseAfter() where the shot is so many seconds
 * after the last tick and moves the actor there. The subclasses shape the flight by overriding
 * poseAfter(), and makeProjectileActor() picks the class from the shot's look. A shot's end shows
 * in its terminated flag, from which isOver() is worked out. The streak tail is a child of the
 * map, so it has to be placed and removed alongside the actor.
 */
#include "views/fight/actors/projectile_actors.h"
#include "battle/match/battle_view_parts.h"

#include "config/tables/card_skill_config.h"
#include "engine/shapes.h"
#include "views/fight/actors/actor_stage.h"
#include "views/fight/actors/battle_unit_actor.h"
#include "views/fight/battlefield.h"

namespace tarvo::fight {

ProjectileActor::ProjectileActor(ActorStage& stage, const SkillShot& shot) : Actor(stage, shot), shot_(shot) {}

void ProjectileActor::initialize() {
  const CardSkillRow& row = shot_.info();
  setName("projectile");
  setScale(COMMON_UNIT_SCALE);
  if (!row.tail_sprite.empty()) {
    StreakStyle style{.picture = row.tail_sprite};
    if (row.tail_sprite_width > 0) style.width = row.tail_sprite_width;
    tail_ = makeNode<MotionStreak>(std::move(style));
    tail_->setBlend(Blend::ADDITIVE);
    stage_.field().baseMap().addChild(tail_);
  }
  const std::string_view own_art = shot_.extra_params.tile_resource;
  // Art named by the shot itself wins over that of the skill's row; with neither, the shot flies
  // without a puppet.
  if (const std::string_view art = own_art.empty() ? row.tile_resource : own_art; !art.empty()) {
    // The position is given from the shot because this node is not placed until the end of
    // initialize().
    const EffectUnit carrier{
        .view = *this, .position = shot_.view_position, .direction = shot_.caster().getDirection()};
    puppet_ = utils::createEffect(art, stage_.field(), {.unit = &carrier});
  }
  place(0);
}

// With use_actor_terminated the actor lingers after the shot ends: update() starts to count
// disappear_time_ down only then, and the actor is over once it falls below zero. With steps of
// 0.125 s, 0.2 becomes 0.075 and then -0.05, so it is over after the second.
bool ProjectileActor::isOver() const { return shot_.use_actor_terminated ? disappear_time_ < 0 : shot_.terminated; }

void ProjectileActor::update(double dt) {
  if (shot_.terminated) {
    disappear_time_ -= dt;
  } else {
    place(stage_.sinceTick());
  }
  setVisible(battleOf(shot_).running());
}

void ProjectileActor::place(double seconds) {
  const Pose pose = poseAfter(seconds);
  // The tail gets the same map position and z-order as the actor, since it does not move with it
  // as a child would.
  for (Node* node : {static_cast<Node*>(this), tail_.get()}) {
    if (!node) continue;
    node->setPosition(pose.position);
    node->setZOrder(pose.z_order);
  }
  // A zero heading means that there is no direction to point in, so the present rotation stays.
  if (pose.heading != Vec2{}) setRotation(rotationAlong(pose.heading));
}

ProjectileActor::Pose ProjectileActor::poseAfter(double seconds) const {
  const Vec2 point = shot_.view_position + shot_.view_velocity * seconds;
  return {point, shot_.info().tile_static > 0 ? Vec2{} : shot_.view_velocity, stage_.field().effectZorder(point)};
}

// The first unit's position is a battle point and goes through seen() to be mirrored if needed;
// the pose is already in view coordinates.
Vec2 ProjectileActor::explosionPoint() const {
  return shot_.first_unit ? stage_.field().seen(shot_.first_unit->position) : poseAfter(0).position;
}

void ProjectileActor::explode() const {
  const std::string& effect = shot_.info().tile_explode_effect;
  if (!effect.empty()) utils::createEffect(effect, stage_.field(), {.position = explosionPoint()});
}

void ProjectileActor::onRemoved() {
  puppet_.selfRemove();
  if (tail_) tail_->removeFromParent();
}

void AnimProjectileActor::initialize() {
  ProjectileActor::initialize();
  const std::string& effect = shot_.info().tile_attached_effect;
  BattleUnitActor* target = shot_.target ? stage_.actorOf(*shot_.target) : nullptr;
  // The effect is made by the target's actor, hence the lookup, which may find none, and the
  // separate removal in onRemoved().
  if (target && !effect.empty()) attached_effect_ = target->createEffect(effect);
}

ProjectileActor::Pose AnimProjectileActor::poseAfter(double) const {
  return {shot_.view_position, {}, stage_.field().effectZorder(shot_.view_position)};
}

// Does not call place(), so the node stays where initialize() put it, and disappear_time_ does not
// run, which is why isOver() here looks at the shot alone.
void AnimProjectileActor::update(double) { setVisible(battleOf(shot_).running()); }

void AnimProjectileActor::onRemoved() {
  ProjectileActor::onRemoved();
  attached_effect_.selfRemove();
}

ProjectileActor::Pose CurveProjectileActor::poseAfter(double seconds) const {
  // Height under constant gravity: h + v*t - g*t*t/2. From height 0 with z_speed 100 and gravity
  // 200, half a second gives (100 - 50) * 0.5 = 25. The heading's vertical part is then 100 - 100
  // = 0, so the shot lies level at its peak.
  const double height = shot_.height + (shot_.z_speed - shot_.gravity * seconds / 2) * seconds;
  return {{shot_.view_position.x + shot_.view_velocity.x * seconds, shot_.source_position.y + height},
          {shot_.view_velocity.x, shot_.z_speed - shot_.gravity * seconds},
          stage_.field().effectZorder(shot_.source_position)};
}

ProjectileActor::Pose TrackCurveProjectileActor::poseAfter(double seconds) const {
  Pose pose = CurveProjectileActor::poseAfter(seconds);
  // Only the position is shifted; the heading and the z-order stay those of the plain lob.
  pose.position.y += shot_.view_y_offset;
  return pose;
}

std::shared_ptr<ProjectileActor> makeProjectileActor(ActorStage& stage, const SkillShot& shot) {
  switch (shot.look) {
    case ShotLook::PLAIN:
      return makeNode<ProjectileActor>(stage, shot);
    case ShotLook::ANIM:
      return makeNode<AnimProjectileActor>(stage, shot);
    case ShotLook::CURVE:
      return makeNode<CurveProjectileActor>(stage, shot);
    case ShotLook::TRACK_CURVE:
      return makeNode<TrackCurveProjectileActor>(stage, shot);
    case ShotLook::NONE:
      break;
  }
  return nullptr;
}

}  // namespace tarvo::fight
