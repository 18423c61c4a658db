/*
 * Keeps the auras of a battle and runs their periodic pass. Adding or removing one raises
 * `list_changes_`, and `update` rebuilds `pass_` when that count differs from the one it was built
 * at. The pass walks this copy, so auras may be removed in the middle of it without upsetting the
 * loop. The copy holds bare pointers, so an aura removed during a pass must outlive it and report
 * itself finished.
 */
#include "battle/buff/aura_manager.h"

#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {
namespace {

std::optional<Mark> markOf(const BuffBase& aura) {
  return aura.rule().mark ? markByName(aura.rule().mark->name) : std::nullopt;
}

}  // namespace

AuraManager::AuraManager(EffectContext& engine) : engine_(engine) {
  engine.events().registerEvent(EVENT_UNIT_DEAD, handlers_, [this](BattleUnit& dead) { removeUnitBuff(dead); });
}

AuraManager::~AuraManager() = default;

void AuraManager::onRemoved() {
  while (!buff_list_.empty()) removeBuff(buffOf(*buff_list_.front()));
  // Comes last, so deaths are still heard while the auras are being removed.
  engine_.events().unRegisterEvent(handlers_);
}

void AuraManager::addBuff(BuffBase& aura) {
  if (!aura.isAruaEffect()) return;
  aura.buffShow();
  if (const auto mark = markOf(aura); mark && !findMark(*mark))
    mark_list_.push_back({*mark, {*aura.rule().mark, &aura}});
  buff_list_.push_back(&aura);
  ++list_changes_;
  aura.hold();
}

void AuraManager::removeBuff(BuffBase& aura) {
  // An aura not in the list is left alone, so removing it twice calls its `onRemoved` once.
  if (std::erase(buff_list_, &aura) == 0) return;
  ++list_changes_;
  std::erase_if(mark_list_, [mark = markOf(aura)](const auto& entry) { return entry.first == mark; });
  aura.onRemoved();
}

void AuraManager::removeBuffById(int buff_id) {
  const auto found = std::ranges::find(buff_list_, buff_id, &BuffEntry::id);
  if (found != buff_list_.end()) removeBuff(buffOf(**found));
}

void AuraManager::removeUnitBuff(const BattleUnit& dead) {
  // An aura whose `fixed_aura` is 1 outlives its owner; other values end with it.
  const auto ends = [&dead](const BuffEntry* aura) { return &aura->owner() == &dead && aura->info().fixed_aura != 1; };
  // Searches from the start after each removal, which invalidates the iterator.
  for (auto aura = std::ranges::find_if(buff_list_, ends); aura != buff_list_.end();
       aura = std::ranges::find_if(buff_list_, ends)) {
    removeBuff(buffOf(**aura));
  }
}

// The periodic pass. Without a scene no aura has anything to show, which buffShow would find out for each one.

void AuraManager::update(double dt) {
  const bool scene = engine_.runWithScene();
  // Must come before `pass_` is read: after a removal it may still point to auras that no longer
  // exist.
  if (pass_of_ != list_changes_) takePass();
  if (busy_ == 0 && !scene) return;
  for (const Passing& passing : pass_) {
    if (passing.idle && !scene) continue;
    BuffBase* aura = passing.aura;
    if (aura->finished()) continue;
    if (scene) aura->buffShow();
    if (passing.updates_members) updateMembers(*aura, dt);
    // Below 0 means without end. With 0.25 left and a tick of 0.5 the aura reaches -0.25 and is
    // removed; at exactly 0 it lasts one more tick.
    if (aura->timeLeft() < 0) continue;
    aura->setTimeLeft(aura->timeLeft() - dt);
    if (aura->timeLeft() < 0) removeBuff(*aura);
  }
}

// Only between passes: a pass goes on over the list as it stood when it began, whatever it removes.
void AuraManager::takePass() {
  pass_.clear();
  busy_ = 0;
  for (BuffEntry* entry : buff_list_) {
    const bool updates_members = entry->info().need_update > 0;
    const bool idle = !updates_members && entry->timeLeft() < 0;
    pass_.push_back({buffOf(entry), updates_members, idle});
    busy_ += !idle;
  }
  pass_of_ = list_changes_;
}

// The pass under way, if any, has yet to reach it or is past it for good: either way, as if it had never been idle.
void AuraManager::auraGotAnEnd(const BuffBase& aura) {
  for (Passing& passing : pass_) {
    // Skipping those already busy keeps `busy_` right when an aura is given an end twice.
    if (passing.aura != &aura || !passing.idle) continue;
    passing.idle = false;
    ++busy_;
  }
}

void AuraManager::updateMembers(BuffBase& aura, double dt) {
  findMembers(aura);
  for (BattleUnit* unit : members_) {
    // Asked anew for each member, as the update of an earlier one may have finished the aura.
    if (!aura.finished() && targetMathBuff(aura, *unit)) aura.auraUpdate(dt, *unit);
  }
  aura.detachUpdate();
}

void AuraManager::findMembers(const BuffBase& aura) {
  members_.clear();
  if (aura.rule().affected_range_sq <= 0) return;
  if (aura.info().fixed_aura != 0) {
    for (BattleUnit* unit : engine_.units().getAliveUnits(CAMP_BOTH)) {
      const double distance_sq = utils::vectorDistanceSq(unit->phys_position, aura.auraPosition());
      if (distance_sq <= aura.rule().affected_range_sq) members_.push_back(unit);
    }
  } else if (aura.owner().isAlive()) {
    engine_.physics().getAllSortedNeightbors(aura.owner().rvo_index, aura.rule().affected_range, neighbors_);
    for (const Neighbor& neighbor : neighbors_) {
      // The neighbours come nearest first, so the first one out of range ends the search.
      if (!neighbor.unit || neighbor.dis_sq > aura.rule().affected_range_sq) break;
      members_.push_back(neighbor.unit);
    }
  }
}

}  // namespace tarvo
