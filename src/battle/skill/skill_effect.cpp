// What a skill does where it lands: areas, buffs, knocks and the row's special effect.
#include "battle/buff/buff_factory.h"
#include "battle/core/hit_test.h"
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {

// With the origin ABSENT the struck unit alone is affected. Otherwise its position is handed on,
// and takeEffectAt() works out who else stands in the area.
void Skill::strike(BattleUnit& unit, const ExtraParams& params) {
  if (area_origin_ == AreaOrigin::ABSENT) {
    takeEffectOn(unit, {.params = params});
  } else {
    takeEffectAt(unit.phys_position, {.params = params});
  }
}

// Areas.

void Skill::takeEffectAt(std::optional<Vec2> position, const Delivery& delivery) {
  if (!hasArea()) {
    // Works on a copy, because an effect can kill units or choose new targets and so change the
    // list during the walk.
    forEachOfCopy(target_list, [&](BattleUnit& unit) { takeEffectOn(unit, delivery); });
  } else if (const std::optional<Vec2> centre = areaCentre(position)) {
    // Stored before any unit is affected, so that what the effects set off can already read the
    // centre.
    take_effect_center = *centre;
    forEachChosenOfCopy(
        units().getAliveUnits(delivery.camp.value_or(affectedCamp())),
        [&](const BattleUnit& unit) { return isInArea(*centre, unit); },
        [&](BattleUnit& unit) { takeEffectOn(unit, delivery); });
    // An area shakes the view once for the whole landing. Skills without one do it for each unit,
    // in finishEffectOn().
    shakeView();
  }
  // Reached even if no centre was found or nobody stood in the area, so a special effect bound to
  // the landing does not depend on a hit.
  finishEffectAt();
}

std::optional<Vec2> Skill::areaCentre(std::optional<Vec2> position) const {
  if (area_origin_ == AreaOrigin::SELF) return caster_.phys_position;
  // A given position goes before the target's. With neither, the empty position is returned and
  // the area affects no one.
  return position || !target ? position : target->phys_position;
}

bool Skill::isInArea(Vec2 centre, const BattleUnit& unit) const {
  const double range = info().aoe_arg1 * caster_.getCurrentScale() * PHYS_ATTACK_SCALE;
  // Most of a crowd stands far beyond an area. A circle or a sector holds no unit whose distance is beyond its reach
  // and the unit's radius, rounded up by half a unit at most, so those are passed over before the shape's test.
  const double reach = range + unit.radius;
  // With a range of 100 and a radius of 10, units farther off than 111 are passed over. A negative
  // reach must not get here, since squaring would lose its sign: -3 would turn into a limit of 4.
  const bool far_off = reach >= 0 && utils::vectorDistanceSq(centre, unit.phys_position) > (reach + 1) * (reach + 1);
  // The distance rules out a unit for round areas alone; other shapes go on to the full test.
  if (far_off && round_area_) return false;
  return utils::checkHitInShape(centre, unit.phys_position, info().aoe_shape, range, info().aoe_arg2,
                                caster_.std_degree, unit.radius) &&
         targetFilter(unit);
}

void Skill::finishEffectAt() {
  if (target) showEffect(info().point_effect, *target);
  specialEffectAt(SPECIAL_EFFECT_POINT_ON_TAKE_EFFECT_AT);
}

// One unit.

bool Skill::takeEffectOn(BattleUnit& unit, const Delivery& delivery) {
  if (!canAffect(unit)) return false;
  // The order matters. Buffs come before the damage, whose exchange reads the properties
  // afterwards and so includes them; the push back comes once the damage is done.
  attachOnAttackBuffs(unit);
  knockUp(unit);
  doTakeDamage(delivery.attacker ? *delivery.attacker : caster_, unit, delivery.params);
  knockBack(unit);
  // Only looks: nothing of them is seen in a battle that plays without a scene, as the catch-up does.
  if (engine_.runWithScene()) playImpactEffect(unit, delivery.params.impact_effect);
  finishEffectOn();
  return true;
}

bool Skill::canAffect(const BattleUnit& unit) const {
  // The last case lets a dying caster's death skill work on the caster itself.
  return unit.isAlive() || dead_trigger || (&unit == &caster_ && caster_.state == STATE_DEAD_ATTACK);
}

void Skill::attachOnAttackBuffs(BattleUnit& unit) {
  if (!notesTheStruck() || ever_attached_.contains(&unit)) return;
  // Noted before the buff is attached, so that a further strike set off by the attaching does not
  // give it again. payForCast() empties the list for the next cast.
  ever_attached_.push_back(&unit);
  attachBuff(BUFF_PERFOM_POINT_ON_ATTACK, &unit);
}

void Skill::knockUp(BattleUnit& unit) {
  if (!facts_.knocks_up || resistsKnocks(unit)) return;
  // The event at hand decides, not the skill alone: a row that knocks up does so just on the
  // events marked for it.
  const PhaseEvent* event = nextEvent();
  if (event && event->knockup) unit.knockup(info().knock_up);
}

void Skill::knockBack(BattleUnit& unit) {
  if (!facts_.knocks_back || resistsKnocks(unit)) return;
  // The direction is brought to length 1, so the row's value alone sets the strength, however far
  // apart the two stand.
  unit.knockback(utils::vectorNormalize(PhysicsLayer::getPos2PosDir(unit.position, caster_.position)) *
                 info().knock_back);
}

void Skill::finishEffectOn() {
  if (!hasArea()) shakeView();
  specialEffectAt(SPECIAL_EFFECT_POINT_ON_TAKE_EFFECT_ON);
}

// Buffs.

// The row's slots as they stand when the attaching begins, a dormant one awake if a passive has woken the skill's: most
// skills have no slot due at most points, and find that without copying them.
void Skill::attachBuff(BuffPoint point, BattleUnit* unit) {
  if (!mayGiveBuffsAt(point)) return;
  const bool awake = buffs_awake_;
  const auto is_due = [point, awake](const BuffData& slot) {
    return slot.buff_point == point && slot.buff_id != 0 && (awake || !slot.buff_unactive);
  };
  if (std::ranges::none_of(buff_slots_, is_due)) return;
  // A limit of 0 sets no bound. The count is of attachings that got past this line, not of single
  // buffs.
  if (modifiers().buff_limit_count > 0 && buff_current_count_ > modifiers().buff_limit_count) return;

  for (const BuffData& slot : buff_slots_) {
    // A chance of 0 means that the slot is certain and draws no random number. The draw is made
    // once for the slot, so all its receivers get the buff or none does.
    if (!is_due(slot) || (slot.buff_chance > 0 && !random().isHit(slot.buff_chance))) continue;
    const double seconds = buffDuration(slot);
    if (unit) {
      attachSlot(slot, seconds, *unit);
    } else {
      forEachOfCopy(target_list, [&](BattleUnit& receiver) { attachSlot(slot, seconds, receiver); });
    }
  }
  ++buff_current_count_;
}

double Skill::buffDuration(const BuffData& slot) const {
  const double seconds = slot.buff_time + getBuffExtraTime(slot.buff_id);
  // A time of 0 or less is passed on as it is, since the additions below could turn it into a real
  // duration. Otherwise 5 seconds with 1 extra and a growth of 0.5 make 6 + 0.5 * 2 = 7 at level
  // 3, before the modifiers' share.
  if (seconds <= 0) return seconds;
  return seconds + modifiers().extra_buff_time + slot.buff_time_grow * (skill_data_.level - 1);
}

void Skill::attachSlot(const BuffData& slot, double seconds, BattleUnit& unit) {
  // A dying unit in its death attack still takes buffs as long as it has health left.
  if (!unit.isAlive() && !(unit.state == STATE_DEAD_ATTACK && unit.health.hp() > 0)) return;
  BuffBase* buff = buffOf(engine_.buffFactory().createBuff({.buff_id = slot.buff_id,
                                                            .owner = &unit,
                                                            .caster = &caster_,
                                                            .level = skill_data_.level,
                                                            .time = seconds,
                                                            .grow = slot.buff_grow,
                                                            .skill_owner = this}));
  if (!buff) return;
  // An aura is handed to the manager and not to the unit, so a building can carry one although it
  // is given no ordinary buffs. The list of unit buffs holds an id once; that of auras gets an
  // entry for each one made.
  if (buff->isAruaEffect()) {
    engine_.auraManager().addBuff(*buff);
    aura_buff_list.push_back(slot.buff_id);
  } else if (!unit.has(ControlEffect::BUILDING)) {
    unit.addBuff(buff);
    if (std::ranges::find(unit_buff_list, slot.buff_id) == unit_buff_list.end()) unit_buff_list.push_back(slot.buff_id);
  }
}

BuffBase* Skill::giveBuff(BattleUnit& unit, int buff_id, double seconds) {
  BuffBase* buff = buffOf(unit.createBuff(buff_id, seconds));
  // Set after the unit has created the buff, so the owner is not yet known while createBuff()
  // runs.
  if (buff) buff->skill_owner = this;
  return buff;
}

double Skill::getBuffExtraTime(int buff_id) const {
  double seconds = 0;
  for (const auto& [lengthened, extra] : buff_extra_time_) {
    if (lengthened == buff_id) seconds += extra;
  }
  return seconds;
}

// Without `value` the seconds join the earlier ones: 2 and then 3 make 5. A `value` removes the
// entries for that buff first, so a 4 after them leaves 4.
void Skill::setBuffExtraTime(int buff_id, double extra_seconds, std::optional<double> value) {
  if (value) std::erase_if(buff_extra_time_, [buff_id](const auto& extra) { return extra.first == buff_id; });
  buff_extra_time_.emplace_back(buff_id, value.value_or(extra_seconds));
}

void Skill::activateBuffs() {
  buffs_awake_ = true;
  // The points have to be worked out again with the dormant slots counted, or mayGiveBuffsAt()
  // would turn attachBuff() away at a point that only such a slot uses.
  buff_points_ = buffPointsOf(buff_slots_, true);
}

// The stored slots keep their dormant flag after waking; the copy given out has it cleared to
// match what attachBuff() does.
std::array<BuffData, 3> Skill::buffSlots() const {
  std::array<BuffData, 3> slots = buff_slots_;
  if (buffs_awake_) {
    for (BuffData& slot : slots) slot.buff_unactive = false;
  }
  return slots;
}

// The special effect.

void Skill::specialEffectAt(SpecialEffectPoint point) {
  if (special_point_ == point) specialEffect();
}

// The fields are independent of one another: a row that fills several gets all of these effects,
// from top to bottom. The size checks guard the entries that are read by index.
void Skill::specialEffect() {
  const SkillDataRow& row = data();
  if (row.call_id.size() >= 3) call({.list = {static_cast<CallType>(row.call_id[0]), row.call_id[1], row.call_id[2]}});
  if (row.protal_card_id.size() >= 3) protalCardToHandlist();
  if (row.control_num > 0) convertEnemies();
  if (row.reborn_num.size() >= 2) reviveFriends();
  if (row.power_up > 0) engine_.getDeckData(camp).addPower(row.power_up);
  if (row.card_power.size() >= 2) changeCardCosts();
  if (row.sacred_shield > 0) caster_.buildSacredShield();
  if (row.hp_cost_type.size() >= 2) changeCasterHp();
  if (row.fury_up > 0) caster_.addFury(row.fury_up);
  if (!row.transform_id.empty()) {
    caster_.transform({row.transform_id[0], row.transform_id.size() >= 2 ? row.transform_id[1] : 0});
  }
}

void Skill::convertEnemies() {
  UnitLease candidates = units().getAliveHeroUnits(caster_.getFoeCamp(), data().target_type);
  std::erase_if(*candidates, [](const BattleUnit* unit) { return !unit->isAlive() || unit->isBoss(); });
  UnitList chosen;
  // Ends early when there are fewer candidates than the row asks for, and relies on takeRandom()
  // removing its pick so that no unit is chosen twice.
  while (std::ssize(chosen) < data().control_num && !candidates.empty())
    chosen.push_back(takeRandom(random(), *candidates));

  for (BattleUnit* unit : chosen) {
    units().changeUnitCamp(*unit, camp, false);
    playImpactEffect(*unit);
  }
}

void Skill::reviveFriends() {
  // A copy, from which picks can be removed without touching the list of the dead.
  UnitList candidates = units().deadUnitList();
  std::erase_if(candidates, [this](const BattleUnit* dead) {
    return !dead->isHero() || dead->camp != camp || dead == &caster_ ||
           (data().target_race != 0 && dead->race != data().target_race) ||
           (target_rules_.parameter && dead->base_property.power > *target_rules_.parameter);
  });
  UnitList chosen;
  while (std::ssize(chosen) < data().reborn_num[0] && !candidates.empty()) {
    // "last" takes from the end of the list and draws no random number.
    if (data().arg2 == "last") {
      chosen.push_back(candidates.back());
      candidates.pop_back();
    } else {
      chosen.push_back(takeRandom(random(), candidates));
    }
  }

  for (BattleUnit* unit : chosen) {
    units().rebornUnit(*unit);
    // The row gives ten-thousandths of the original limit, the modifier below a plain fraction:
    // with a limit of 1000, 3000 sets 300 health and an extra ratio of 0.1 adds 100.
    unit->setHp(unit->health.originLimit() * data().reborn_num[1] / 10000);
    if (modifiers().reborn_extra_hp_ratio > 0) {
      unit->addHpWithLimitBreak(modifiers().reborn_extra_hp_ratio * unit->health.originLimit(), DAMAGE_TYPE_HEAL);
    }
    playImpactEffect(*unit);
  }
}

void Skill::changeCasterHp() {
  const double kind = data().hp_cost_type[0];
  const double measure = kind == double{HP_COST_BASE_CASTER_HP_LIMIT}     ? caster_.health.limit()
                         : kind == double{HP_COST_BASE_CASTER_CURRENT_HP} ? caster_.health.hp()
                         : kind == double{HP_COST_BASE_CASTER_AD}         ? caster_.base_property.ad
                                                                          : 0;
  const double change = measure * data().hp_cost_type[1] / 10000;
  if (change <= 0) {
    // The cost stops short of killing: with 80 health, a cost of 80 or more is cut to 79 and
    // leaves 1.
    const double cost = caster_.health.hp() <= -change ? std::max(0.0, caster_.health.hp() - 1) : -change;
    caster_.takeDamage({.value = cost, .type = DAMAGE_TYPE_REAL, .attacker = &caster_});
  } else if (data().hp_cost_limit_break != 0) {
    caster_.addHpWithLimitBreak(change, DAMAGE_TYPE_HEAL, &caster_);
  } else {
    heal(caster_, change, &caster_);
  }
}

}  // namespace tarvo
