/*
 * Keeps the drawn field in step with the battle. Units are found by polling: whenever the tick
 * count has changed, the alive units are scanned and those without an actor get one, while
 * projectiles and beams arrive through observer calls. The actor list shares ownership and drives
 * the frames; the two maps hold bare pointers for lookup by entity, so an actor that leaves the
 * list must leave its map as well, which removeActor sees to.
 */
#include "views/fight/actors/actor_stage.h"
#include "battle/match/battle_view_parts.h"

#include "frame/sound_manager.h"
#include "views/fight/actors/battle_unit_actor.h"
#include "views/fight/actors/beam_actors.h"
#include "views/fight/actors/projectile_actors.h"
#include "views/fight/fight_scene.h"

namespace tarvo::fight {
namespace {

template <class Map>
typename Map::mapped_type lookUp(const Map& actors, const Entity& entity) {
  // Entities are told apart by address, and a miss gives null without planting an entry as
  // operator[] would.
  const auto found = actors.find(&entity);
  return found == actors.end() ? nullptr : found->second;
}

}  // namespace

Battlefield& ActorStage::field() const { return scene_.field(); }
int ActorStage::frames() const { return scene_.frames(); }
bool ActorStage::banBornEff() const { return scene_.banBornEff(); }
bool ActorStage::isPaused() const { return scene_.isBattlePaused(); }

BattleUnitActor* ActorStage::actorOf(const BattleUnit& unit) const { return lookUp(unit_actors_, unit); }

Vec2 ActorStage::centerOf(const BattleUnit& unit) const {
  const BattleUnitActor* actor = actorOf(unit);
  return actor ? actor->position() + unit.center : unit.getMirrorCenterPosition();
}

void ActorStage::update(double dt) {
  since_tick_ += dt;
  // The exchange stores the new count and yields the old one, so several ticks within one frame
  // still make one sync. With an interval of 0.1 and a frame of 0.03, a sum of 0.12 carries 0.02
  // over, while 0.14 is beyond 0.13 and starts again from 0.
  if (const int tick = scene_.battle().ticks(); std::exchange(last_actor_sync_, tick) != tick) {
    // A tick seldom falls on a frame: what the frame has run past it counts towards the next.
    since_tick_ = since_tick_ > TICK_INTERVAL + dt ? 0 : std::max(0.0, since_tick_ - TICK_INTERVAL);
    syncActors();
  }
  std::erase_if(effect_list_, [](const PuppetContainer& effect) { return !effect; });
  // The vector is being walked here, so an actor's update must not add to or take from
  // actor_list_.
  std::erase_if(actor_list_, [this, dt](const std::shared_ptr<Actor>& actor) {
    if (actor->isOver()) {
      removeActor(*actor);
      return true;
    }
    const Entity& entity = actor->entity();
    // A terminated entity gets its ordinary frame even when frozen, or a dying unit's fade would
    // never reach its end.
    entity.frozen_actor && !entity.terminated ? actor->updateFrozen() : actor->update(dt);
    return false;
  });
}

void ActorStage::syncActors() {
  for (const BattleUnit* unit : scene_.battle().units().getAliveUnits(CAMP_BOTH)) {
    if (actorOf(*unit)) continue;
    const std::shared_ptr<BattleUnitActor> actor =
        unit->is_crystal_unit ? makeNode<CrystalUnitActor>(*this, *unit) : makeNode<BattleUnitActor>(*this, *unit);
    // Registered and on the map before enterField, so that calls coming back to the stage for this
    // unit already find its figure.
    unit_actors_[unit] = actor.get();
    addActor(actor);
    actor->enterField();
  }
}

void ActorStage::addActor(std::shared_ptr<Actor> actor) {
  field().baseMap().addChild(actor);
  actor_list_.push_back(std::move(actor));
}

void ActorStage::removeActor(Actor& actor) {
  // A unit that was reborn has another actor by now.
  if (lookUp(unit_actors_, actor.entity()) == &actor) unit_actors_.erase(&actor.entity());
  // The pointer is compared as well as the key, so another actor with the same entity leaves the
  // registered one in place.
  if (lookUp(projectile_actors_, actor.entity()) == &actor) projectile_actors_.erase(&actor.entity());
  actor.onRemoved();
  actor.removeFromParent();
}

void ActorStage::clear() {
  // Each container is emptied before it is walked, so whatever calls back meanwhile finds nothing
  // left to remove twice.
  for (const auto& actor : std::exchange(actor_list_, {})) removeActor(*actor);
  for (PuppetContainer& effect : std::exchange(effect_list_, {})) effect.selfRemove();
  for (auto& [id, effect] : std::exchange(looping_effects_, {})) effect.selfRemove();
}

void ActorStage::setPaused(bool paused) {
  for (const auto& actor : actor_list_) paused ? actor->freeze() : actor->unfreezeUnlessHeld();
  holdEffects(paused);
}

void ActorStage::keepEffect(PuppetContainer effect) { effect_list_.push_back(std::move(effect)); }

void ActorStage::holdEffects(bool held) const {
  for (const PuppetContainer& effect : effect_list_) held ? effect.freeze() : effect.unfreeze();
}

void ActorStage::setGameOver(bool win, double delay) { scene_.setGameOver(scene_.fight().isLocalWin(win), delay); }

void ActorStage::onSceneFreezeBegin() {
  field().setDimmed(true);
  holdEffects(true);
  for (const auto& actor : actor_list_)
    actor->setTint(actor->entity().frozen_model ? Battlefield::DIMMED : colors::WHITE);
}

void ActorStage::onSceneFreezeEnd() {
  field().setDimmed(false);
  holdEffects(false);
  for (const auto& actor : actor_list_) actor->setTint(colors::WHITE);
}

void ActorStage::unfreezeSpecificUnit(const BattleUnit& unit) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->setTint(colors::WHITE);
}

void ActorStage::playSound(std::string_view file) { soundManager().playEffect(file); }

void ActorStage::shake(double strength) { scene_.shake(static_cast<int>(strength)); }

void ActorStage::onUnitReleased(const BattleUnit& unit) {
  if (BattleUnitActor* actor = actorOf(unit)) actor->detachModel();
}

void ActorStage::onEntityFrozen(const Entity& entity, bool frozen) {
  // Only units and projectiles are looked up; a beam is in neither map and is not reached.
  Actor* actor = lookUp(unit_actors_, entity);
  if (!actor) actor = lookUp(projectile_actors_, entity);
  if (actor) frozen ? actor->freeze() : actor->unfreezeUnlessHeld();
}

void ActorStage::onUnitCue(const BattleUnit& unit, UnitCue cue) {
  BattleUnitActor* actor = actorOf(unit);
  if (!actor) return;
  actor->onCue(cue);
  // The old actor stays in the list until it reports that it is over, but leaves the map now, so
  // the next sync finds the unit without a figure and builds a fresh one.
  if (cue != UnitCue::REBORN) return;
  actor->detachModel();
  unit_actors_.erase(&unit);
}

void ActorStage::onProjectileAdded(const SkillShot& shot) {
  const std::shared_ptr<ProjectileActor> actor = shot.terminated ? nullptr : makeProjectileActor(*this, shot);
  if (!actor) return;
  projectile_actors_[&shot] = actor.get();
  addActor(actor);
}

void ActorStage::explodeProjectile(const SkillShot& shot) {
  if (const ProjectileActor* actor = lookUp(projectile_actors_, shot)) actor->explode();
}

void ActorStage::onProjectileReleased(const SkillShot& shot) {
  // Matched by entity over the whole list, not through the map, so no actor in it is left
  // referring to the released shot.
  std::erase_if(actor_list_, [this, &shot](const std::shared_ptr<Actor>& actor) {
    if (&actor->entity() != &shot) return false;
    removeActor(*actor);
    return true;
  });
}

void ActorStage::addBeam(const SkillShot& shot, const Beam& beam) { addActor(makeBeamActor(*this, shot, beam)); }

}  // namespace tarvo::fight
