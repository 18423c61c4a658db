// Hit points, shields and death.
#include <algorithm>

#include "base/mdebug.h"
#include "base/numbers.h"
#include "base/tile_map_data.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_statistics.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr std::string_view HEAL_EFFECT = "common_add_hp";

// Whether the change went into the source's statistics; a base has none.
bool countHpChange(double change, const BattleUnit* source) {
  if (!source || source->isBase() || change == 0) return false;
  source->engine().statistics().doStatistic(change > 0 ? Statistic::HEAL : Statistic::HIT, source, std::abs(change));
  return true;
}

double refusedAs(const BattleUnit& unit, std::string_view text_key) {
  unit.engine().observer().popupCreate(unit, {.style = Popup::BUFF, .text = text_key});
  return 0;
}

}  // namespace

// Returns what was handed to health after any shield took its part, negative for a loss. Shields
// come before statistics and energy, so both are reckoned on the loss that got through.
double BattleUnit::addHp(double value, DamageType type, BattleUnit* source, bool no_effect, std::string_view effect) {
  if (value > 0 && has(ControlEffect::HEAL_DISABLE)) return refusedAs(*this, "heal_disable");
  if (value < 0 && (type == DAMAGE_TYPE_AD || type == DAMAGE_TYPE_AP)) value = hurtShield(type, value);
  // A loss wholly taken by a shield ends here, without EVENT_UNIT_HP_DOWN. A DAMAGE_TYPE_HEAL of
  // zero goes on and still fires it.
  if (value == 0 && type != DAMAGE_TYPE_HEAL) return refusedAs(*this, "absorb");

  // countHpChange stands first because it must run for heals too. Energy then goes only to a unit
  // that lost health to a source other than a base.
  if (countHpChange(value, source) && value < 0 && gauges.gainsEnergy()) {
    addEnergy(utils::round(energy.hurt_energy * ratio(-value, health.originLimit())));
  }

  const double old_hp = health.hp();
  if (health.add(value)) die(source);
  // die empties health, so the test for 0 keeps a unit that has just died out of this. With a
  // limit of 1000, health of 500 passes and 501 does not. Heals are tested like losses.
  if (has_rage_trigger_skill && !ever_rage && health.hp() != 0 && health.hp() <= health.limit() / 2) {
    interruptCurrentSkill();
    engine().events().fireEvent(EVENT_UNIT_HALF_HP, *this);
  }

  // Without a scene the observer is nobody, and most changes of health are the catch-up's, which plays unseen.
  if (engine().runWithScene()) showHpChange(value, old_hp, no_effect, effect);
  engine().events().fireEvent(EVENT_UNIT_HP_DOWN, *this);
  return value;
}

void BattleUnit::showHpChange(double value, double old_hp, bool no_effect, std::string_view effect) const {
  cue(UnitCue::HP_CHANGED);
  if (value > 0 && !no_effect) engine().observer().playUnitEffect(*this, effect.empty() ? HEAL_EFFECT : effect);
  if (value != 0 && hasBossPanel()) engine().observer().updateBossHpBar(*this, old_hp);
}

std::optional<double> BattleUnit::addHpWithLimitBreak(double value, DamageType type, BattleUnit* source,
                                                      std::optional<double> cap) {
  if (value < 0 || isBoss()) {
    // Health of 300 and a value of -500 give 1 - 300 = -299, which would leave one point. The
    // empty result tells the caller that the limit was not raised.
    addHp(-value >= health.hp() ? 1 - health.hp() : value, type, source);
    return std::nullopt;
  }
  countHpChange(value, source);
  health.healPastLimit(value, cap);

  engine().observer().popupCreate(*this, {.kind = Popup::HEAL, .value = value});
  engine().observer().playUnitEffect(*this, HEAL_EFFECT);
  cue(UnitCue::HP_LIMIT_CHANGED);
  return value;
}

std::optional<double> BattleUnit::reduceHpLimit(double amount) {
  if (amount < 0) return std::nullopt;
  health.lowerLimit(amount);
  engine().observer().popupCreate(*this, {.kind = Popup::DAMAGE, .value = amount});
  cue(UnitCue::HP_LIMIT_CHANGED);
  return amount;
}

// Writes health directly, past shields, statistics and battle events. A value of 0 is accepted and
// does not call die.
void BattleUnit::setHp(double value) {
  if (value < 0) return;
  health.set(value);
  cue(UnitCue::HP_CHANGED);
}

void BattleUnit::attachShield(DamageType type, double amount, std::optional<double> duration) {
  if (has(ControlEffect::BUILDING) || isBase()) return;
  if (shield.add(type, amount, duration)) engine().observer().onShield(*this, type, ShieldCue::ATTACHED);
}

// Gives the part of the loss that gets through. What breaks one shield does not go on into the life shield.
double BattleUnit::hurtShield(DamageType type, double loss) {
  // takerOf may name another shield than the damage's own. From here on `type` means that one, in
  // the event and the cues as well.
  type = shield.takerOf(type);
  if (shield.amount(type) <= 0) return loss;

  const double remainder = shield.absorb(type, ratio(loss, 1 + mark_list.ratio1(Mark::SHIELD_ENHANCE)));
  if (shield.amount(type) <= 0) {
    removeShield(type);
    engine().events().fireEvent(EVENT_SHIELD_BREAK, *this, type);
  }
  engine().observer().onShield(*this, type, ShieldCue::HURT);
  return remainder;
}

void BattleUnit::removeShield(DamageType type) {
  shield.empty(type);
  engine().observer().onShield(*this, type, ShieldCue::REMOVED);
}

void BattleUnit::updateShields(double dt) {
  for (const DamageType type : SHIELD_TYPES) {
    // A shield that runs out of time goes without EVENT_SHIELD_BREAK, which is kept for one broken
    // by damage.
    if (shield.runDown(type, dt)) removeShield(type);
  }
}

void BattleUnit::buildSacredShield() {
  shield.buildSacred();
  cue(UnitCue::SACRED_SHIELD_BUILT);
}

// `silent` holds back the two EVENT_UNIT_DEAD events and any wait for a death skill.
// EVENT_STAGE_OUT and EVENT_KILL_UNIT are fired regardless.
void BattleUnit::die(BattleUnit* by, bool silent) {
  if (!isAlive()) return;
  if (mdebug::isOn(&mdebug::Switches::do_battle_log)) mdebug::battle_trace(getDebugDisplayName() + " die..");
  interruptCurrentSkill(true);
  setState(STATE_DYING);
  motion.stop();
  health.empty();
  // Set before rewardHeroKill, which reads it. The flag below is cleared before the events, since
  // it is read again after them.
  killer = by;
  death_skill_triggered = false;
  skill_queue.clear();
  if (isHero()) rewardHeroKill();

  BattleEventPool& events = engine().events();
  // The order decides what handlers find: this event comes while shields and buffs are still
  // there, EVENT_UNIT_DEAD after the shields are gone but before the buffs are removed.
  if (!silent) events.fireEvent(EVENT_UNIT_DEAD_WITH_BUFF, *this);
  removeShield(DAMAGE_TYPE_AD);
  removeShield(DAMAGE_TYPE_AP);
  if (!silent) events.fireEvent(EVENT_UNIT_DEAD, *this);
  removeAllBuffs();
  events.fireEvent(EVENT_STAGE_OUT, *this);
  events.fireEvent(EVENT_KILL_UNIT, {by, *this});

  // A death skill that has fired finishes the death itself. One that let the event pass will get no other, so the
  // unit waits for it only if something has taken it out of STATE_DYING.
  const bool awaits_skill = death_skill_triggered || (state != STATE_DYING && hasDeathSkillUntriggered());
  if (!awaits_skill || silent || has(ControlEffect::SILENCE)) dieAction();
}

void BattleUnit::rewardHeroKill() {
  engine().statistics().doKillerStatictis(killer, *this);
  // This asks the dead hero's own gauges: if they gain no energy, its friends get none either. The
  // killer's reward below does not depend on it.
  if (gauges.gainsEnergy()) {
    for (BattleUnit* hero : engine().units().getAliveHeroUnits(camp)) {
      if (hero->gauges.gainsEnergy()) hero->addEnergy(hero->energy.friend_die_energy);
    }
  }
  if (killer && killer->gauges.gainsEnergy()) killer->addEnergy(killer->energy.kill_energy);
}

void BattleUnit::startDying(bool quiet) {
  target = nullptr;
  // Set again although die has done so, because a death skill may have changed the state since,
  // and escape comes here without die.
  setState(STATE_DYING);
  motion.dropBlink();
  setAction({.word = "die", .restart = true, .quiet = quiet});
  skillCleanup();
}

void BattleUnit::leaveField(std::string_view effect, UnitCue farewell) {
  startDying(true);
  engine().observer().playUnitEffect(*this, effect);
  engine().units().onUnitDie(*this);
  cue(farewell);
  showOnBossPanel();
}

void BattleUnit::dieAction(std::string_view effect) {
  leaveField(effect.empty() ? "common_die" : effect, UnitCue::DEATH);
}

// Bypasses die, so no killer is set and no reward or death event comes from here, but leaveField
// still reports the unit to the registry through onUnitDie.
void BattleUnit::escape() { leaveField("common_chuansong", UnitCue::ESCAPE); }

}  // namespace tarvo
