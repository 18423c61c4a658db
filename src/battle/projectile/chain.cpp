/*
 * Carries a skill's effect from unit to unit. `jump` looks for an unvisited unit in range and
 * moves `source_` and `target` on; it is triggered by a timer or by the hit event of a homing
 * missile, while one kind stays on its first unit and strikes by the timetable. When `jump` fails,
 * the shot ends.
 */
#include "battle/projectile/chain.h"

#include "battle/projectile/projectile.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

constexpr int NO_ENTITY_ID = 0;  // no record ever names a chain

}  // namespace

// The first unit uses up one of the row's jumps: with chain_jumps 3, two are left, so at most
// three units are reached.
ChainBase::ChainBase(Skill& skill, BattleUnit& first)
    : SkillShot(skill, ShotLook::NONE, {}, NO_ENTITY_ID), jumps_remaining_(info().chain_jumps - 1), visited_{&first} {
  target = &first;
  use_actor_terminated = true;
}

bool ChainBase::jump() {
  BattleUnit* next = jumps_remaining_ > 0 ? findNextTaeget() : nullptr;
  if (!next) return false;
  --jumps_remaining_;
  source_ = std::exchange(target, next);
  visited_.push_back(next);
  return true;
}

// Of the units in range, the one that joined the battle last.
BattleUnit* ChainBase::findNextTaeget() const {
  const double range = info().chain_range * PHYS_ATTACK_SCALE;
  // Without a range in the row, the skill's own squared range is used.
  const double range_sq = range > 0 ? utils::round(range * range) : skill().max_range_sq;
  const UnitList& alive = engine().units().getAliveUnits(skill().targetCamp());
  const auto found = std::find_if(alive.rbegin(), alive.rend(), [&](const BattleUnit* unit) {
    return utils::vectorDistanceSq(unit->phys_position, target->phys_position) < range_sq &&
           !unit->has(ControlEffect::UNTARGETABLE) && std::ranges::find(visited_, unit) == visited_.end() &&
           skill().targetFilter(*unit);
  });
  return found == alive.rend() ? nullptr : *found;
}

void ChainBase::showBeam() {
  const std::string_view effect = extra_params.chain_effect.empty() ? info().chain_effect : extra_params.chain_effect;
  if (effect.empty()) return;
  SkillShot::showBeam({.from = source_,
                       .to = target,
                       .effect = effect,
                       .head_effect = info().chain_head_effect,
                       .livetime = beamLivetime(),
                       .buildtime = info().chain_build / 1000.0});
}

Chain::Chain(Skill& skill, BattleUnit& first) : ChainBase(skill, first), jump_timer_(info().chain_gap / 1000.0) {
  showBeam();
}

void Chain::update(double dt) {
  if (terminated) return;
  jump_timer_ -= dt;
  if (jump_timer_ > 0) return;
  skill().takeEffectOn(*target);
  if (!jump()) return terminate();
  // Added, not set, so that the overshoot is kept: with a gap of 0.2 and ticks of 0.15 the timer
  // goes 0.05, -0.10 (strike), then starts again from 0.10.
  jump_timer_ += info().chain_gap / 1000.0;
  showBeam();
}

AnimChain::AnimChain(Skill& skill, BattleUnit& first) : ChainBase(skill, first), schedule_(timetable()) { showBeam(); }

void AnimChain::update(double dt) {
  if (strikeDue(schedule_, dt)) skill().takeEffectOn(*target);
}

ChainBullet::ChainBullet(Skill& skill, BattleUnit& first) : ChainBase(skill, first) {
  fire();
  engine().events().registerEvent(EVENT_PROJECTILE_HIT, handlers_, [this](SkillShot& shot) {
    // Other chains' missiles fire this event too, hence the id. `fire` replaces it at the jump, so
    // further hits by the old missile start no second jump.
    if (shot.entity_id == missile_id_) nextJump();
  });
}

void ChainBullet::fire() {
  const Aim aim{.target = target, .from = source_ ? LaunchPoint::centreOf(*source_) : skill().launchPoint()};
  auto missile = engine().units().makeShot<TrackProjectile>(skill(), aim);
  missile->fire_event_when_hit = true;
  missile_id_ = engine().units().addProjectile(std::move(missile)).entity_id;
}

void ChainBullet::nextJump() {
  if (jump()) {
    fire();
  } else {
    terminate();
  }
}

void ChainBullet::update(double /*dt*/) {
  const SkillShot* missile = engine().units().findProjectile(missile_id_);
  // After a hit the id is already the next missile's, so one found ended here has ended without a
  // hit.
  if (!missile || missile->terminated) terminate();
}

void ChainBullet::terminate() {
  engine().events().unRegisterEvent(EVENT_PROJECTILE_HIT, handlers_);
  ChainBase::terminate();
}

}  // namespace tarvo
