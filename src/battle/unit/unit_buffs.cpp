// The buffs on a unit and their stacking rules. A buff always leaves the list before it hears of its removal.
#include <algorithm>
#include <utility>

#include "battle/core/battle_observer.h"
#include "battle/core/buff_ids.h"
#include "battle/core/stack_list.h"
#include "battle/physics/physics_layer.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/buff_entry.h"
#include "battle/unit/control_rules.h"
#include "battle/unit/skill_slot.h"
#include "battle/unit/unit_auras.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_makers.h"
#include "config/tables/buff_data_config.h"
#include "config/tables/card_skill_config.h"

namespace tarvo {
namespace {

// The `unique` column: what a further copy of a buff does. Any other value drops it.
constexpr int COPIES_COEXIST = 0;
constexpr int COPY_RENEWS_TIME = 2;
constexpr int COPY_STACKS = 3;

}  // namespace

BuffEntry::BuffEntry(const BuffRule& rule, const BuffOrder& order)
    : time_(order.time),
      skill_owner(order.skill_owner),
      id_(rule.row.id),
      rule_(rule),
      owner_(*order.owner),
      caster_(order.caster ? *order.caster : *order.owner),
      growth_(order.grow * (order.level - 1)) {}

void BuffEntry::expire() { owner_.removeBuff(this); }

namespace {

// Rounds after which `seconds` is surely still above 0 once `dt` has been taken from it in each: one fewer than fit.
// The k subtractions err by at most k half ulps of `seconds`, far below the step that this keeps in hand.
std::uint32_t roundsSurelyLeft(double seconds, double dt) {
  constexpr double MOST = 1 << 20;
  if (!(dt > 0)) return 0;
  const double fit = seconds / dt;
  if (!(fit < MOST + 2)) return static_cast<std::uint32_t>(MOST);
  return fit >= 2 ? static_cast<std::uint32_t>(fit) - 1 : 0;
}

}  // namespace

std::uint32_t BuffEntry::roundsCounted() const {
  return clock_->rounds - (clock_->ticking && !owner_.buffTickReached(*this) ? 1 : 0);
}

void BuffEntry::catchUpTo(std::uint32_t round) const {
  if (!asleep_ || static_cast<std::int32_t>(round - counted_) <= 0) return;
  std::uint32_t idle = round - counted_;
  counted_ = round;
  if (time_ < 0) return;
  for (; idle > 0; --idle) time_ -= clock_->dt;
}

void BuffEntry::sleepFrom(std::uint32_t round) {
  counted_ = round;
  asleep_ = true;
  wake_ = time_ < 0 ? BuffClock::NEVER : round + 1 + roundsSurelyLeft(time_, clock_->dt);
  clock_->wake = std::min(clock_->wake, wake_);
}

void BuffEntry::wakeAt(std::uint32_t round) {
  catchUpTo(round);
  asleep_ = false;
  wake_ = 0;
}

void BuffEntry::countDown(std::uint32_t round, double dt) {
  wakeAt(round - 1);
  if (time_ < 0) return sleepFrom(round);
  time_ -= dt;
  if (time_ < 0) return expire();
  sleepFrom(round);
}

void BuffEntry::setTimeLeft(double seconds) {
  const bool had_no_end = time_ < 0;
  time_ = seconds;
  if (clock_ && counts_only_) sleepFrom(roundsCounted());
  if (had_no_end && seconds >= 0) onGotAnEnd();
}

void BuffEntry::setCountsOnly(bool counts_only) {
  if (counts_only == counts_only_) return;
  counts_only_ = counts_only;
  if (!clock_) return;
  if (counts_only) {
    --clock_->awake;
    sleepFrom(roundsCounted());
  } else {
    if (asleep_) wakeAt(roundsCounted());
    ++clock_->awake;
  }
}

void BuffEntry::startClock(BuffClock& clock) {
  clock_ = &clock;
  if (counts_only_) {
    sleepFrom(roundsCounted());
  } else {
    ++clock.awake;
  }
}

void BuffEntry::stopClock() {
  if (!clock_) return;
  if (asleep_) wakeAt(roundsCounted());
  if (!counts_only_) --clock_->awake;
  clock_ = nullptr;
}

void BuffEntry::restep() {
  catchUpTo(clock_->rounds);
  if (counts_only_) wake_ = 0;
}

void BattleUnit::addBuff(BuffEntry* buff) {
  if (isBase() && buff->id() != BUFF_BUILDING) return;
  if (buff->lowersArmour() && has(ControlEffect::RESIST_UNARM)) return;

  int copies = 0;
  BuffEntry* last_copy = nullptr;
  for (BuffEntry* held : buff_list) {
    if (held->id() != buff->id()) continue;
    ++copies;
    last_copy = held;
  }

  const BuffDataRow& row = buff->info();
  if (!last_copy || row.unique == COPIES_COEXIST) {
    if (row.count_limit <= 0 || copies < row.count_limit) attachBuff(buff);
  } else if (row.unique == COPY_RENEWS_TIME) {
    last_copy->setTimeLeft(buff->timeLeft());
  } else if (row.unique == COPY_STACKS) {
    last_copy->onBuffOverlay(last_copy->buff_overlay + 1);
  }
}

void BattleUnit::attachBuff(BuffEntry* buff) {
  buff_list.push_back(buff);
  scaling_buffs += buff->setsScale();
  buff->startClock(buff_clock_);
  property_cache_.buffCame(buff->dependsOnTheField());
  buff->hold();
  buff->onAttach();
  if (!buff->canBreakSkill() || has(ControlEffect::INVULNERABLE)) return;
  if (current_skill && !current_skill->is_normalattack && !isMagic()) {
    engine().observer().popupCreate(*this, {.style = Popup::CSB, .text = "Effect/00jineng/tongyong/daduan.csb"});
  }
  interruptCurrentSkill();
}

BuffEntry* BattleUnit::createBuff(int buff_id, double time, double multiple, double grow) {
  BuffEntry* buff = engine().buffCreator().createBuff({.buff_id = buff_id, .owner = this, .time = time, .grow = grow});
  if (!buff) return nullptr;
  buff->multiple = multiple;
  addBuff(buff);
  return buff;
}

// While the battle is not drawn, a tick in which no buff is awake or due passes the list over.
void BattleUnit::updateBuffs(double dt) {
  if (dt != buff_clock_.dt) {
    for (BuffEntry* buff : buff_list) buff->restep();
    buff_clock_.dt = dt;
    buff_clock_.wake = 0;
  }
  const std::uint32_t round = ++buff_clock_.rounds;
  if (buff_clock_.awake == 0 && round < buff_clock_.wake && !engine().runWithScene()) return;
  const bool scene = engine().runWithScene();
  buff_clock_.wake = BuffClock::NEVER;
  buff_clock_.ticking = true;
  for (next_buff_ = 0; next_buff_ < buff_list.size();) buff_list[next_buff_++]->tick(round, dt, scene);
  buff_clock_.ticking = false;
}

bool BattleUnit::buffTickReached(const BuffEntry& buff) const {
  const auto found = std::ranges::find(buff_list, &buff);
  return found != buff_list.end() && static_cast<std::size_t>(found - buff_list.begin()) < next_buff_;
}

void BattleUnit::stopBuffClock() {
  for (BuffEntry* buff : buff_list) buff->stopClock();
  buff_clock_.awake = 0;
  buff_clock_.wake = BuffClock::NEVER;
}

void BattleUnit::removeBuff(BuffEntry* buff) {
  const auto found = std::ranges::find(buff_list, buff);
  if (found == buff_list.end()) return;
  buff->stopClock();
  if (static_cast<std::size_t>(found - buff_list.begin()) < next_buff_) --next_buff_;
  buff_list.erase(found);
  scaling_buffs -= buff->setsScale();
  property_cache_.buffWent(buff->dependsOnTheField());
  buff->onRemoved();
}

// These three walk a copy: a buff that goes may bring or remove others.

void BattleUnit::removeBuffById(int buff_id, std::optional<int> most) {
  if (!hasBuff(buff_id)) return;
  int removed = 0;
  for (BuffEntry* buff : StackList<BuffEntry*>(buff_list)) {
    if (buff->id() == buff_id && (!most || removed++ < *most)) removeBuff(buff);
  }
}

void BattleUnit::removeBuffByMark(std::string_view mark) {
  for (BuffEntry* buff : StackList<BuffEntry*>(buff_list)) {
    if (buff->info().mark == mark) removeBuff(buff);
  }
}

void BattleUnit::removeAllBuffs() {
  for (BuffEntry* buff : StackList<BuffEntry*>(buff_list)) removeBuff(buff);
}

BuffEntry* BattleUnit::getBuffById(int buff_id) const {
  const auto found = std::ranges::find(buff_list, buff_id, &BuffEntry::id);
  return found == buff_list.end() ? nullptr : *found;
}

namespace {

// Whether it holds one of the effects that break a cast, in one test of its bits against the list's, which the compiler
// gathers from the list: a walk of the list would read it from memory at each hit on a casting unit.
template <std::size_t... PLACE>
bool holdsBreakEffect(const ControlEffects& held, std::index_sequence<PLACE...>) {
  return held.hasAny(NEGATIVE_BREAK_EFFECTS[PLACE]...);
}

}  // namespace

bool BattleUnit::hasBreakSkillBuff() const {
  return holdsBreakEffect(buff_effects, std::make_index_sequence<NEGATIVE_BREAK_EFFECTS.size()>{});
}

bool BattleUnit::hasArmorBreakBuff() const { return std::ranges::any_of(buff_list, &BuffEntry::lowersArmour); }

double BattleUnit::getMoveSpeedFactor() const {
  return engine().auras().auraMoveSpeedFactor(*this, buffedSpeed(PropertyCache::Speed::MOVE, 1));
}

double BattleUnit::buffedAttackSpeed(double factor) const {
  return engine().auras().auraAttackSpeedFactor(*this, buffedSpeed(PropertyCache::Speed::ATTACK, factor));
}

// Kept until a buff comes or goes, for the start that was asked last.
double BattleUnit::buffedSpeed(PropertyCache::Speed speed, double from) const {
  if (const double* kept = property_cache_.findSpeed(speed, from)) return *kept;
  double factor = from;
  for (const BuffEntry* buff : buff_list) {
    factor =
        speed == PropertyCache::Speed::MOVE ? buff->getMoveSpeedFactor(factor) : buff->getAttackSpeedFactor(factor);
  }
  property_cache_.keepSpeed(speed, from, factor);
  return factor;
}

double BattleUnit::getBuffFury() const {
  double growth = fury_grow;
  for (const BuffEntry* buff : buff_list) growth = buff->getBuffFury(growth);
  return growth;
}

double BattleUnit::getBuffScaleFactor() const {
  double factor = 1;
  // Most units carry no buff that scales them: their buffs, each on lines of its own, are then not walked.
  if (scaling_buffs > 0) {
    for (const BuffEntry* buff : buff_list) factor = buff->getBuffScaleFactor(factor);
  }
  return engine().auras().auraBuffScaleFactor(*this, factor);
}

PropertyCache::Stand BattleUnit::cacheStand(std::uint64_t aura_changes) const {
  return {.own = data->propertyChanges(),
          .auras = aura_changes,
          .position = phys_position,
          .camp = camp,
          .aura_member = isHero() && state != STATE_DYING && state != STATE_DEAD};
}

// What its buffs and the auras over it make of the card's own properties stays the same until a buff changes, the auras
// or where they stand do, or the unit's own stand or properties: its place only while an aura reaches by range.
PropertySet BattleUnit::buffedProperties() const {
  std::optional<PropertySet> scratch;
  return buffedProperties(scratch);
}

const PropertySet& BattleUnit::buffedProperties(std::optional<PropertySet>& scratch) const {
  const UnitAuras& auras = engine().auras();
  const std::optional<std::uint64_t> aura_changes = auras.propertyChanges(engine().physics().campChanges());
  PropertyCache::Stand stand = cacheStand(aura_changes.value_or(0));
  // Where the unit stands is read only by the range of an aura.
  if (!auras.propertyAurasReachByRange()) stand.position = {};
  if (const PropertySet* kept = aura_changes ? property_cache_.find(stand) : nullptr) return *kept;
  PropertySet& properties = scratch.emplace(base_property);
  for (const BuffEntry* buff : buff_list) buff->apply(properties);
  auras.auraBuffAply(*this, properties);
  if (aura_changes) property_cache_.keep(stand, properties);
  return properties;
}

double BattleUnit::raceAuraDamage(double value, const BattleUnit& victim) const {
  return engine().auras().auraExtraDamageToOtherRace(*this, value, victim);
}

const BattleUnit* BattleUnit::doubleHealAura(Camp camp) const {
  for (const BuffEntry* aura : engine().auras().doubleHealAuras()) {
    const BattleUnit& caster = aura->caster();
    if (caster.isAlive() && caster.camp == camp) return &aura->owner();
  }
  return nullptr;
}

std::optional<double> BattleUnit::finalDamageAura() const {
  const auto* aura_mark = engine().auras().findMark(Mark::FINAL_DAMAGE_INCREASE);
  if (aura_mark && UnitAuras::checkUnitInAura(*aura_mark->buff, *this)) return aura_mark->record.arg1;
  return std::nullopt;
}

// The reflected hit has no skill, so it fires no events and is not reflected again.
void BattleUnit::fightBack(BattleUnit& attacker, double value) {
  double share = 0;
  SkillSlot* source = nullptr;
  for (const BuffEntry* buff : buff_list) {
    const auto& mark = buff->rule().mark;
    if (!mark || mark->name != "fight_back") continue;
    share += mark->arg1;
    source = buff->skill_owner;
  }
  if (!source) return;
  attacker.takeDamage({.value = share * value / 10000, .type = source->damage_type, .attacker = this});
  source->playImpactEffect(attacker);
  const std::string_view point_effect = source->info().point_effect;
  if (!point_effect.empty()) engine().observer().playUnitEffect(*this, point_effect);
}

void BattleUnit::takeAttackBuff(const AttackBuff& given, SkillSlot* skill) {
  if (BuffEntry* buff = createBuff(given.id, given.time, 1, given.grow)) buff->skill_owner = skill;
}

}  // namespace tarvo
