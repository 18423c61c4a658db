#include "battle/buff/aura_manager.h"

#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {
namespace {

// What the group asks of a unit besides its camp.
bool hasGroupTraits(const AuraGroup& group, const BattleUnit& unit) {
  switch (group.kind) {
    case BUFF_AURA_KIND_ENEMY:
    case BUFF_AURA_KIND_FRIEND:
    case BUFF_AURA_KIND_ALL:
      return true;
    case BUFF_AURA_KIND_ENEMY_MALE:
      return unit.mate == GENDER_MALE;
    case BUFF_AURA_KIND_RACE:
      return unit.race == group.first;
    case BUFF_AURA_KIND_POWER_RANGE:
      return unit.base_property.power >= group.first && unit.base_property.power <= group.second;
    case BUFF_AURA_KIND_UNIT_OCCUPATION:
      return unit.data->info->occupation == group.first;
  }
  return false;
}

bool isOnSide(AuraKind kind, const BattleUnit& unit, Camp camp) {
  if (kind == BUFF_AURA_KIND_ALL) return true;
  const bool hostile = kind == BUFF_AURA_KIND_ENEMY || kind == BUFF_AURA_KIND_ENEMY_MALE;
  return unit.camp == (hostile ? -camp : camp);
}

// The stricter test, for properties and for the periodic pass: it goes by whoever cast the aura, and a friendly aura
// leaves that unit out.
bool targetMathBuff(const BuffBase& aura, const BattleUnit& unit) {
  const BattleUnit& reference = aura.skill_owner ? aura.skill_owner->caster() : aura.owner();
  const AuraGroup& group = aura.rule().aura_group;
  if (group.kind == BUFF_AURA_KIND_FRIEND && &unit == &reference) return false;
  return isOnSide(group.kind, unit, reference.camp) && hasGroupTraits(group, unit);
}

std::optional<Mark> markOf(const BuffBase& aura) {
  return aura.rule().mark ? markByName(aura.rule().mark->name) : std::nullopt;
}

}  // namespace

AuraManager::AuraManager(EffectContext& engine) : engine_(engine) {
  engine.events().registerEvent(EVENT_UNIT_DEAD, handlers_, [this](BattleUnit& dead) { removeUnitBuff(dead); });
}

AuraManager::~AuraManager() = default;

void AuraManager::onRemoved() {
  while (!buff_list_.empty()) removeBuff(*buff_list_.front());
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
  if (std::erase(buff_list_, &aura) == 0) return;
  ++list_changes_;
  std::erase_if(mark_list_, [mark = markOf(aura)](const auto& entry) { return entry.first == mark; });
  aura.onRemoved();
}

void AuraManager::removeBuffById(int buff_id) {
  const auto found = std::ranges::find(buff_list_, buff_id, &BuffBase::id);
  if (found != buff_list_.end()) removeBuff(**found);
}

void AuraManager::removeUnitBuff(const BattleUnit& dead) {
  const auto ends = [&dead](const BuffBase* aura) { return &aura->owner() == &dead && aura->info().fixed_aura != 1; };
  for (auto aura = std::ranges::find_if(buff_list_, ends); aura != buff_list_.end();
       aura = std::ranges::find_if(buff_list_, ends)) {
    removeBuff(**aura);
  }
}

const AuraManager::AuraMark* AuraManager::findMark(Mark mark) const {
  const auto found = std::ranges::find(mark_list_, mark, &std::pair<Mark, AuraMark>::first);
  return found == mark_list_.end() ? nullptr : &found->second;
}

// The periodic pass.

void AuraManager::update(double dt) {
  pass_ = buff_list_;
  for (BuffBase* aura : pass_) {
    if (aura->finished()) continue;
    aura->buffShow();
    if (aura->info().need_update > 0) updateMembers(*aura, dt);
    if (aura->time < 0) continue;
    aura->time -= dt;
    if (aura->time < 0) removeBuff(*aura);
  }
}

void AuraManager::updateMembers(BuffBase& aura, double dt) {
  findMembers(aura);
  for (BattleUnit* unit : members_) {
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
      if (!neighbor.unit || neighbor.dis_sq > aura.rule().affected_range_sq) break;
      members_.push_back(neighbor.unit);
    }
  }
}

// On demand.

bool AuraManager::isInGroup(const BuffBase& aura, const BattleUnit& unit) {
  if (!unit.isHero() || unit.state == STATE_DYING || unit.state == STATE_DEAD) return false;
  const AuraGroup& group = aura.rule().aura_group;
  return (group.kind == BUFF_AURA_KIND_RACE || isOnSide(group.kind, unit, aura.owner().camp)) &&
         hasGroupTraits(group, unit);
}

bool AuraManager::checkUnitInAura(const BuffBase& aura, const BattleUnit& unit) {
  return isInGroup(aura, unit) &&
         (aura.rule().affected_range_sq <= 0 ||
          utils::vectorDistanceSq(unit.phys_position, aura.owner().phys_position) <= aura.rule().affected_range_sq);
}

void AuraManager::auraBuffAply(const BattleUnit& unit, PropertySet& props) const {
  for (const BuffBase* aura : buff_list_) {
    if (!aura->rule().changes.empty() && checkUnitInAura(*aura, unit) && targetMathBuff(*aura, unit))
      aura->apply(props);
  }
}

std::optional<std::uint64_t> AuraManager::propertyChanges() const {
  if (stands_of_ != list_changes_) {
    restand();
  } else if (!standsAsBefore()) {
    ++stand_changes_;
  }
  return unsteady_ ? std::nullopt : std::optional(stand_changes_);
}

void AuraManager::restand() const {
  stands_.clear();
  unsteady_ = false;
  for (const BuffBase* aura : buff_list_) {
    if (aura->rule().changes.empty()) continue;
    unsteady_ = unsteady_ || aura->dependsOnTheField();
    const BattleUnit& reference = aura->skill_owner ? aura->skill_owner->caster() : aura->owner();
    stands_.push_back({.owner = &aura->owner(),
                       .reference = &reference,
                       .ranged = aura->rule().affected_range_sq > 0,
                       .owner_position = aura->owner().phys_position,
                       .owner_camp = aura->owner().camp,
                       .reference_camp = reference.camp});
  }
  stands_of_ = list_changes_;
  ++stand_changes_;
}

// Brings the stands up to date as it goes.
bool AuraManager::standsAsBefore() const {
  bool same = true;
  for (Stand& stand : stands_) {
    if (stand.ranged && stand.owner->phys_position != stand.owner_position) {
      stand.owner_position = stand.owner->phys_position;
      same = false;
    }
    if (stand.owner->camp != stand.owner_camp || stand.reference->camp != stand.reference_camp) {
      stand.owner_camp = stand.owner->camp;
      stand.reference_camp = stand.reference->camp;
      same = false;
    }
  }
  return same;
}

double AuraManager::auraAttackSpeedFactor(const BattleUnit& unit, double factor) const {
  for (const BuffBase* aura : buff_list_) {
    if (aura->info().attack_speed != 0 && checkUnitInAura(*aura, unit)) factor = aura->getAttackSpeedFactor(factor);
  }
  return factor;
}

double AuraManager::auraMoveSpeedFactor(const BattleUnit& unit, double factor) const {
  for (const BuffBase* aura : buff_list_) {
    if (aura->info().move_speed != 0 && checkUnitInAura(*aura, unit)) factor = aura->getMoveSpeedFactor(factor);
  }
  return factor;
}

double AuraManager::auraBuffScaleFactor(const BattleUnit& unit, double factor) const {
  for (const BuffBase* aura : buff_list_) {
    if (aura->info().scale > 0 && checkUnitInAura(*aura, unit)) factor = aura->getBuffScaleFactor(factor);
  }
  return factor;
}

double AuraManager::auraExtraDamageToOtherRace(const BattleUnit& attacker, double damage,
                                               const BattleUnit& target) const {
  if (attacker.race == target.race) return damage;
  for (const BuffBase* aura : buff_list_) {
    if (aura->info().mark == "extra_damage_to_other_race_mark" && checkUnitInAura(*aura, attacker)) {
      damage *= 1 + aura->rule().mark->arg1 / 10000;
    }
  }
  return damage;
}

}  // namespace tarvo
