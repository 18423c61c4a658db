/*
 * Works out what the battle's auras do to a unit. Two tests, checkUnitInAura and the caster-based
 * targetMathBuff, decide whether an aura covers it, and each fold then passes a running value or
 * property set through the covering auras in list order. The filtered lists and the property watch
 * carry the value of list_changes_ they were built for and are rebuilt on the first request after
 * it moves. Any change to buff_list_ therefore has to move that count, or the folds go on reading
 * old pointers.
 */
#include "battle/unit/unit_auras.h"

#include <algorithm>

#include "battle/unit/battle_unit.h"
#include "battle/unit/buff_entry.h"
#include "battle/unit/skill_slot.h"
#include "battle/unit/unit_data.h"
#include "config/tables/buff_data_config.h"
#include "config/tables/unit_info_config.h"

namespace tarvo {
namespace {

// What the group asks of a unit besides its camp.
bool hasGroupTraits(const AuraGroup& group, const BattleUnit& unit) {
  // A kind without a case here ends in false, so such an aura covers nobody.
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
      // Both bounds are inclusive. It reads base_property because the buffed power is itself
      // folded from the auras, and asking for it here would recurse.
      return unit.base_property.power >= group.first && unit.base_property.power <= group.second;
    case BUFF_AURA_KIND_UNIT_OCCUPATION:
      return unit.data->info->occupation == group.first;
  }
  return false;
}

bool isOnSide(AuraKind kind, const BattleUnit& unit, Camp camp) {
  if (kind == BUFF_AURA_KIND_ALL) return true;
  // The other kinds, race and power range among them, count as friendly. Opposite camps are each
  // other's negative.
  const bool hostile = kind == BUFF_AURA_KIND_ENEMY || kind == BUFF_AURA_KIND_ENEMY_MALE;
  return unit.camp == (hostile ? -camp : camp);
}

}  // namespace

bool UnitAuras::targetMathBuff(const BuffEntry& aura, const BattleUnit& unit) {
  const BattleUnit& reference = aura.skill_owner ? aura.skill_owner->caster() : aura.owner();
  const AuraGroup& group = aura.rule().aura_group;
  // Only the FRIEND kind leaves the caster out; an ALL or occupation aura can still cover it.
  if (group.kind == BUFF_AURA_KIND_FRIEND && &unit == &reference) return false;
  return isOnSide(group.kind, unit, reference.camp) && hasGroupTraits(group, unit);
}

const UnitAuras::AuraMark* UnitAuras::findMark(Mark mark) const {
  const auto found = std::ranges::find(mark_list_, mark, &std::pair<Mark, AuraMark>::first);
  return found == mark_list_.end() ? nullptr : &found->second;
}

// On demand.

bool UnitAuras::isInGroup(const BuffEntry& aura, const BattleUnit& unit) {
  // BattleUnit::cacheStand repeats this condition as aura_member. The two must agree, or cached
  // properties outlive a change of state.
  if (!unit.isHero() || unit.state == STATE_DYING || unit.state == STATE_DEAD) return false;
  const AuraGroup& group = aura.rule().aura_group;
  // The side is taken from the aura's owner here, not its caster. A race aura skips the side test,
  // so speeds and scale reach that race in both camps, while targetMathBuff still holds properties
  // to the caster's camp.
  return (group.kind == BUFF_AURA_KIND_RACE || isOnSide(group.kind, unit, aura.owner().camp)) &&
         hasGroupTraits(group, unit);
}

bool UnitAuras::checkUnitInAura(const BuffEntry& aura, const BattleUnit& unit) {
  // A squared range of 0 or less means no limit, and the edge counts as inside: with 2500, a unit
  // offset by (30, 40) is at 900 + 1600 = 2500 and is covered.
  return isInGroup(aura, unit) &&
         (aura.rule().affected_range_sq <= 0 ||
          utils::vectorDistanceSq(unit.phys_position, aura.owner().phys_position) <= aura.rule().affected_range_sq);
}

void UnitAuras::auraBuffAply(const BattleUnit& unit, PropertySet& props) const {
  for (const BuffEntry* aura : propertyAuras()) {
    if (checkUnitInAura(*aura, unit) && targetMathBuff(*aura, unit)) aura->apply(props);
  }
}

std::optional<std::uint64_t> UnitAuras::propertyChanges(std::uint64_t camp_changes) const {
  // This call has to come before unsteady is read, since it may rebuild the watch and set that
  // flag anew.
  const std::uint64_t changes =
      changesOf(property_watch_, camp_changes, [](const BuffEntry& aura) { return !aura.rule().changes.empty(); });
  return property_watch_.unsteady ? std::nullopt : std::optional(changes);
}

template <typename Keeps>
const std::vector<const BuffEntry*>& UnitAuras::refilter(Filtered& filtered, Keeps keeps) const {
  // The vector is refilled in place, so a reference handed out earlier shows the new content.
  filtered.auras.clear();
  for (const BuffEntry* aura : buff_list_) {
    if (keeps(*aura)) filtered.auras.push_back(aura);
  }
  filtered.of = list_changes_;
  return filtered.auras;
}

const std::vector<const BuffEntry*>& UnitAuras::listPropertyAuras() const {
  return refilter(property_auras_, [](const BuffEntry& aura) { return !aura.rule().changes.empty(); });
}

const std::vector<const BuffEntry*>& UnitAuras::listAttackSpeedAuras() const {
  return refilter(attack_speed_auras_, [](const BuffEntry& aura) { return aura.info().attack_speed != 0; });
}

const std::vector<const BuffEntry*>& UnitAuras::listMoveSpeedAuras() const {
  return refilter(move_speed_auras_, [](const BuffEntry& aura) { return aura.info().move_speed != 0; });
}

const std::vector<const BuffEntry*>& UnitAuras::listScaleAuras() const {
  return refilter(scale_auras_, [](const BuffEntry& aura) { return aura.info().scale > 0; });
}

const std::vector<const BuffEntry*>& UnitAuras::listDoubleHealAuras() const {
  return refilter(double_heal_auras_,
                  [](const BuffEntry& aura) { return aura.info().aura_type == AURA_TYPE_DOUBLE_HEAL; });
}

// `reads` tells the auras that the fold reads.
template <typename Reads>
std::uint64_t UnitAuras::changesOf(Watch& watch, std::uint64_t camp_changes, Reads reads) const {
  // The pointers in the stands are followed only while the list is unchanged. The count moves by
  // one per call however many owners moved: from 7, two moves give 8, and a further call with
  // nothing new stays at 8.
  if (watch.stands_of == list_changes_) {
    if (!standsAsBefore(watch, camp_changes)) ++watch.changes;
    return watch.changes;
  }
  watch.stands.clear();
  watch.unsteady = false;
  for (const BuffEntry* aura : buff_list_) {
    if (!reads(*aura)) continue;
    watch.unsteady = watch.unsteady || aura->dependsOnTheField();
    const BattleUnit& reference = aura->skill_owner ? aura->skill_owner->caster() : aura->owner();
    watch.stands.push_back({.owner = &aura->owner(),
                            .reference = &reference,
                            .ranged = aura->rule().affected_range_sq > 0,
                            .owner_position = aura->owner().phys_position,
                            .owner_camp = aura->owner().camp,
                            .reference_camp = reference.camp});
  }
  // Partitioning loses the list's order, which is harmless because stands are only compared, never
  // folded. With 2 ranged stands out of 5, the second group begins at index 2, which is the count.
  watch.ranged =
      static_cast<std::size_t>(std::ranges::partition(watch.stands, &Stand::ranged).begin() - watch.stands.begin());
  watch.stands_of = list_changes_;
  watch.camps_of = camp_changes;
  return ++watch.changes;
}

// Brings the stands up to date as it goes. Only a ranged aura's owner can move it, and camps change only as counted.
bool UnitAuras::standsAsBefore(Watch& watch, std::uint64_t camp_changes) {
  bool same = true;
  for (std::size_t place = 0; place < watch.ranged; ++place) {
    Stand& stand = watch.stands[place];
    // There is no early return at the first difference: a stand left with its old position would
    // report the same move again on the next call.
    if (stand.owner->phys_position != stand.owner_position) {
      stand.owner_position = stand.owner->phys_position;
      same = false;
    }
  }
  if (watch.camps_of == camp_changes) return same;
  watch.camps_of = camp_changes;
  for (Stand& stand : watch.stands) {
    // The camp count covers all units, so a new count alone does not mean that an aura's owner or
    // caster changed sides.
    if (stand.owner->camp != stand.owner_camp || stand.reference->camp != stand.reference_camp) {
      stand.owner_camp = stand.owner->camp;
      stand.reference_camp = stand.reference->camp;
      same = false;
    }
  }
  return same;
}

double UnitAuras::auraAttackSpeedFactor(const BattleUnit& unit, double factor) const {
  for (const BuffEntry* aura : attackSpeedAuras()) {
    // Speeds and scale use this test alone, so a friendly aura also affects its own caster.
    if (checkUnitInAura(*aura, unit)) factor = aura->getAttackSpeedFactor(factor);
  }
  return factor;
}

double UnitAuras::auraMoveSpeedFactor(const BattleUnit& unit, double factor) const {
  for (const BuffEntry* aura : moveSpeedAuras()) {
    if (checkUnitInAura(*aura, unit)) factor = aura->getMoveSpeedFactor(factor);
  }
  return factor;
}

double UnitAuras::auraBuffScaleFactor(const BattleUnit& unit, double factor) const {
  for (const BuffEntry* aura : scaleAuras()) {
    if (checkUnitInAura(*aura, unit)) factor = aura->getBuffScaleFactor(factor);
  }
  return factor;
}

double UnitAuras::auraExtraDamageToOtherRace(const BattleUnit& attacker, double damage,
                                             const BattleUnit& target) const {
  if (attacker.race == target.race) return damage;
  for (const BuffEntry* aura : buff_list_) {
    // The aura has to cover the attacker; the target matters only by its race.
    if (aura->info().mark == "extra_damage_to_other_race_mark" && checkUnitInAura(*aura, attacker)) {
      // Several auras compound: with arg1 at 10000 each, 100 damage becomes 200 after the first
      // and 400 after the second.
      damage *= 1 + aura->rule().mark->arg1 / 10000;
    }
  }
  return damage;
}

}  // namespace tarvo
