/*
 * Carries a buff through its life on one unit. onAttach puts the control effects, health, mark and
 * looks on the owner; update then watches the giving skill's requirement, pulses health and counts
 * the time down; onRemoved takes back what the buff still holds. The owner's control effects are
 * counts shared by its buffs, and held_effects_ records this buff's part in them, so the two must
 * change together. An aura also works on the units inside it, through auraUpdate for each unit and
 * then detachUpdate to drop those not seen.
 */
#include "battle/buff/buff_base.h"

#include "battle/buff/aura_manager.h"
#include "battle/skill/skill_kit.h"
#include "battle/unit/control_rules.h"
#include "config/tables/buff_data_config.h"

namespace tarvo {
namespace {

using enum ControlEffect;

constexpr double HP_GROW_INTERVAL = 0.25;
constexpr double FLAT_AURA_RATE = 1;  // the mode of an aura's health rate that is so much a second

bool isNegative(ControlEffect effect) { return std::ranges::find(NEGATIVE_EFFECTS, effect) != NEGATIVE_EFFECTS.end(); }

// Whether the unit's ultimate button is to be greyed out.
bool isMuted(const BattleUnit& unit) { return unit.buff_effects.hasAny(STUN, SILENCE, DISARM); }

// Health over time: no number, no flinch, and no skill that could raise hurt events.
void changeHpQuietly(BattleUnit& unit, double amount, bool gain, BattleUnit* source) {
  // The sign of the amount is dropped and `gain` alone decides the direction, so a subclass may
  // hand in its damage as a positive number.
  unit.takeDamage({.value = std::abs(amount),
                   .type = gain ? DAMAGE_TYPE_HEAL : DAMAGE_TYPE_REAL,
                   .attacker = source,
                   .no_popup = true,
                   .no_hurt = true});
}

}  // namespace

// The pulse is worked out once, from the owner's health limit at this moment; a later change of
// the limit does not alter it.
BuffBase::BuffBase(const BuffRule& rule, const BuffOrder& order)
    : BuffEntry(rule, order),
      hp_grow_per_time_(hpPerPulse()),
      follows_requirement_(rule.row.trigger_require_update > 0),
      aura_position_(owner_.phys_position) {
  // Such a buff has no health to pulse and no requirement to watch. The maker of the special
  // classes takes the flag back for a class with an update of its own.
  counts_only_ = hp_grow_per_time_ == 0 && !follows_requirement_;
}

EffectContext& BuffBase::engine() const { return EffectContext::of(owner_.engine()); }
bool BuffBase::isAruaEffect() const { return info().is_aura > 0; }
bool BuffBase::isUnique() const { return info().unique > 0; }

// Asks the row, not held_effects_, so the answer is the same when the owner refused the effect.
bool BuffBase::hasControlEffect(ControlEffect effect) const {
  return std::ranges::find(rule_.control_effects, effect) != rule_.control_effects.end();
}

// Values.

void BuffBase::apply(PropertySet& props) const {
  if (!applying_) return;
  for (const auto& [field, amount] : rule_.changes) {
    if (field->member == &PropertySet::hp) continue;
    double& property = props[*field];
    const double exact = change(amount, property);
    // A share that comes to 2.6 counts as 3, and one of -0.3 rounds to 0 and so counts as -1. Flat
    // amounts go in unrounded.
    const double whole = utils::round(exact);
    // A share always moves its property by at least one point.
    property += !amount.relative ? exact : whole != 0 ? whole : exact < 0 ? -1 : 1;
  }
}

double BuffBase::hpPerPulse() const {
  const std::optional<BuffAmount>& rate = rule_.hp_gain_rate;
  if (!rate || (rate->relative && owner_.isBoss())) return 0;
  const double pulse = change(*rate, owner_.health.limit()) * HP_GROW_INTERVAL;
  // A slow drain still bites: -2 a second is -0.5 a pulse and becomes -1. A slow gain of 1 a
  // second is 0.25, rounds to 0, and the buff then has no pulses at all.
  return pulse > -1 && pulse < 0 ? -1 : utils::round(pulse);
}

// Life cycle.

void BuffBase::onAttach() {
  // Comes before buffShow, because a refusal here sets the flags that keep the looks from showing.
  for (const ControlEffect effect : rule_.control_effects) applyControlEffect(effect, true);
  if (rule_.hp) owner_.addHpWithLimitBreak(change(*rule_.hp, owner_.health.limit()), DAMAGE_TYPE_REAL);
  if (rule_.mark) owner_.mark_list.set(*rule_.mark);
  if (rule_.scale > 0) owner_.resetScale(owner_.auto_scale);
  if (isMuted(owner_)) engine().events().fireEvent(EVENT_UNIT_SILENCE, owner_);
  if (!info().beg_effect.empty()) engine().observer().playEffect({.name = info().beg_effect, .unit = &owner_});
  buffShow();
}

void BuffBase::update(double dt) {
  if (finished_) return;
  if (skill_owner && follows_requirement_) {
    const bool applying = skillOf(skill_owner)->needRequire();
    // Only a flip is reported, not each tick in which the requirement stays as it was.
    if (applying != applying_) {
      owner_.buffValuesChanged();
      if (isAruaEffect()) engine().auraManager().auraValuesChanged();
    }
    applying_ = applying;
  }
  // Without a scene nothing has been shown, so there is nothing to show or to take away.
  if (engine().runWithScene()) applying_ ? buffShow() : buffDisappear();
  if (hp_grow_per_time_ != 0) changeHpOverTime(dt);
  // The pulse may have killed the owner and ended this buff, hence the second look at finished_. A
  // negative time means no end.
  if (finished_ || time_ < 0) return;
  time_ -= dt;
  // Exactly 0 left is not yet over: with 0.1 left and a tick of 0.1 the buff stays until the next
  // tick.
  if (time_ < 0) expire();
}

void BuffBase::changeHpOverTime(double dt) {
  hp_grow_time_ -= dt;
  if (hp_grow_time_ >= 0) return;
  // Adding the interval, not setting it, keeps the overshoot. With ticks of 0.1 the clock goes
  // from 0 to -0.1, pulses at once and stands at 0.15; two ticks later it reaches -0.05 and pulses
  // again. One call gives one pulse at most, and a longer tick leaves the rest owing.
  hp_grow_time_ += HP_GROW_INTERVAL;
  if (!owner_.isAlive()) return;
  changeHpQuietly(owner_, calcPersistantDamageBySkill(hp_grow_per_time_), hp_grow_per_time_ > 0,
                  skill_owner ? &skill_owner->caster() : nullptr);
}

// The aura pass leaves out an aura without an end while it has nothing else to do.
void BuffBase::onGotAnEnd() {
  if (isAruaEffect()) engine().auraManager().auraGotAnEnd(*this);
}

void BuffBase::onRemoved() {
  // Set first, so that nothing set off by the steps below can show the buff again.
  finished_ = true;
  clearControlEffects();
  if (rule_.mark) owner_.mark_list.clear(rule_.mark->name);
  buffDisappear();
  for (const AuraMember& member : std::exchange(aura_members_, {})) {
    if (member.puppet != NO_EFFECT) engine().observer().removeEffect(member.puppet);
  }
  if (rule_.scale > 0) owner_.resetScale(owner_.auto_scale);
}

// Control effects.

void BuffBase::applyControlEffect(ControlEffect effect, bool direct) {
  if (refuses(effect, direct)) return;
  // Must be read before the count goes up, since afterwards the owner has the effect in any case.
  const bool begins = !owner_.has(effect);
  owner_.buff_effects.add(effect);
  if (begins && effect == UNTARGETABLE) owner_.noteScanFields();
  ++held_effects_[static_cast<std::size_t>(effect)];
  // Each included effect is judged and counted by itself, so one may be refused while the main
  // effect stands.
  for (const ControlEffect included : includedEffects(effect)) applyControlEffect(included, false);
  if (begins) onControlEffectBegan(effect, direct);
}

bool BuffBase::refuses(ControlEffect effect, bool direct) {
  if (!isNegative(effect)) return false;
  // Invulnerability alone refuses without a word; together with UNCONTROLLABLE the player is told,
  // by the branch below.
  if (owner_.has(INVULNERABLE) && !owner_.has(UNCONTROLLABLE)) {
    dont_show_effect_ = true;
    return true;
  }
  const MarkRecord* immunity = owner_.mark_list.find(Mark::IMMUNE_CONTROL);
  if (owner_.has(UNCONTROLLABLE) || (immunity && engine().random().isHit(immunity->arg1))) {
    showImmune();
    return true;
  }
  // An effect that the owner already has is only counted once more, so the two resistances below
  // do not stop it. The immunity above still does.
  if (owner_.has(effect)) return false;
  if (effect == STONE && owner_.has(RESIST_STONE)) {
    // Only the shader is held back here; the puppets still show.
    dont_show_shader_ = true;
    popup(owner_, {.style = Popup::BUFF, .text = "immune"});
    return true;
  }
  // A silence that comes as part of another effect is not direct and gets past this resistance.
  if (effect == SILENCE && direct && owner_.has(RESIST_SILENCE)) {
    showImmune();
    return true;
  }
  return false;
}

void BuffBase::onControlEffectBegan(ControlEffect effect, bool direct) {
  if (effect == UNCONTROLLABLE) purgeNegativeEffects();
  if (effect == UNTARGETABLE) owner_.shakeOffAttackers();
  if (effect != STUN && effect != STONE && effect != FROZEN) return;

  // A cast that cannot be interrupted needs its action, whose end is what ends it.
  const bool keeps_casting = owner_.current_skill && owner_.current_skill->data().no_interrupt > 0;
  // An effect that was merely included leaves the current action alone.
  if (direct && effect != STONE && !keeps_casting) owner_.idle();
  owner_.actor_freezed = true;
  cueFigure(owner_, FigureCue::PAUSE_ACTION);
}

void BuffBase::purgeNegativeEffects() {
  const bool was_muted = isMuted(owner_);
  for (const ControlEffect effect : NEGATIVE_EFFECTS) owner_.buff_effects.reset(effect);
  for (BuffEntry* entry : owner_.buff_list) {
    // The records of all buffs must go to 0 with the owner's counts. Otherwise an old stun, purged
    // here, would on its removal take away the count of a stun added later.
    for (const ControlEffect effect : NEGATIVE_EFFECTS)
      buffOf(entry)->held_effects_[static_cast<std::size_t>(effect)] = 0;
  }
  if (was_muted) engine().events().fireEvent(EVENT_UNIT_SILENCE_END, owner_);
  releaseFigure();
}

void BuffBase::clearControlEffects() {
  if (std::ranges::all_of(held_effects_, [](std::uint8_t held) { return held == 0; })) return;
  const bool was_muted = isMuted(owner_);
  const bool held_untargetable = held_effects_[static_cast<std::size_t>(UNTARGETABLE)] > 0;
  for (std::size_t place = 0; place < CONTROL_EFFECT_COUNT; ++place) {
    // Gives back one count for each one added. With two buffs stunning the owner, the first to go
    // leaves a count of 1: the owner stays stunned and no end of silence is fired.
    for (; held_effects_[place] > 0; --held_effects_[place])
      owner_.buff_effects.remove(static_cast<ControlEffect>(place));
  }
  if (held_untargetable) owner_.noteScanFields();
  if (was_muted && !isMuted(owner_)) engine().events().fireEvent(EVENT_UNIT_SILENCE_END, owner_);
  releaseFigure();
}

void BuffBase::releaseFigure() {
  // The figure moves again only when the last of the three freezing effects is gone, whichever
  // buff held it.
  if (!owner_.actor_freezed || owner_.buff_effects.hasAny(STUN, STONE, FROZEN)) return;
  owner_.actor_freezed = false;
  cueFigure(owner_, FigureCue::RESUME_ACTION);
}

// Auras.

void BuffBase::auraUpdate(double dt, BattleUnit& unit) {
  if (!unit.lifespan.deployed()) return;
  if (!info().aura_affect_puppet.empty() && engine().runWithScene()) {
    const auto member = std::ranges::find(aura_members_, &unit, &AuraMember::unit);
    if (member != aura_members_.end()) {
      member->seen = true;
    } else {
      const EffectId puppet = engine().observer().playEffect({.name = info().aura_affect_puppet, .unit = &unit});
      aura_members_.push_back({&unit, puppet, true});
    }
  }
  if (const std::optional<BuffAmount>& rate = rule_.hp_gain_rate; rate && !unit.has(BUILDING) && unit.isAlive()) {
    // Unlike a buff's own rate, an aura's is a share of the limit in every mode but the flat one.
    const bool flat = info().properties[PROP_HP_GAIN_RATE].front() == FLAT_AURA_RATE;
    // A rate of 500 on a limit of 2000 is 100 a second, so a tick of 0.1 gives 10. This is paid
    // every tick and unrounded, unlike the owner's pulses.
    const double per_second = flat ? rate->value : unit.isBoss() ? 0 : rate->value * unit.health.limit() / 10000;
    if (per_second != 0) changeHpQuietly(unit, per_second * dt, per_second > 0, &owner_);
  }
  // Set anew each tick, so a unit that picked another target is pulled back while it is inside.
  if (hasControlEffect(TAUNT)) unit.setTarget(&owner_);
}

void BuffBase::detachUpdate() {
  for (const AuraMember& member : aura_members_) {
    // Effects go before the entries that hold their ids are erased. The unit pointers are not
    // followed here.
    if (!member.seen && member.puppet != NO_EFFECT) engine().observer().removeEffect(member.puppet);
  }
  std::erase_if(aura_members_, [](const AuraMember& member) { return !member.seen; });
  for (AuraMember& member : aura_members_) member.seen = false;
}

// Looks.

void BuffBase::showImmune() {
  dont_show_effect_ = true;
  popup(owner_, {.style = Popup::BUFF, .text = "immune"});
}

void BuffBase::buffShow() {
  // An early return leaves effect_showed_ false, so update tries again on the next tick.
  if (effect_showed_ || finished_ || !engine().runWithScene()) return;
  BattleObserver& observer = engine().observer();
  if (!observer.hasFigure(owner_)) return;
  effect_showed_ = true;

  const BuffDataRow& row = info();
  // A mark's puppet, used when the row has no other, shows even if the owner was immune.
  if (row.puppet.empty() ? !row.mark_puppet.empty() : !dont_show_effect_) {
    const std::string& puppet = row.puppet.empty() ? row.mark_puppet : row.puppet;
    effect_puppet_ = observer.playEffect({.name = puppet, .unit = &owner_, .unscaled_at_head = true});
  }
  if (!dont_show_effect_ && !row.aura_ground_follow_puppet.empty()) {
    aura_ground_puppet_ =
        observer.playEffect({.name = row.aura_ground_follow_puppet, .unit = &owner_, .follows = true});
  }
  shader_showed_ = !dont_show_effect_ && !dont_show_shader_ && !row.shader.empty();
  if (shader_showed_) observer.setShader(owner_, row.shader);
  if (row.forbid_popup <= 0) showPopupTxt();
}

// May be called again and again: each id and the shader flag are cleared as they are used.
// Clearing effect_showed_ lets buffShow start over once the requirement holds again.
void BuffBase::buffDisappear() {
  BattleObserver& observer = engine().observer();
  for (EffectId* puppet : {&effect_puppet_, &aura_ground_puppet_}) {
    if (*puppet != NO_EFFECT) observer.removeEffect(std::exchange(*puppet, NO_EFFECT));
  }
  if (std::exchange(shader_showed_, false)) observer.resetShader(owner_);
  effect_showed_ = false;
}

void BuffBase::showPopupTxt() const {
  // Shares are in ten-thousandths: 1500 is announced as 15 percent, times `multiple`. Flat changes
  // show only up or down, and zero shows nothing.
  const auto announce = [this](std::string_view key, double value, bool as_percent) {
    if (value == 0) return;
    popup(owner_, {.style = value > 0 ? Popup::BUFF : Popup::DEBUFF,
                   .text = fmt::format("{}_{}", key, value > 0 ? "up" : "down"),
                   .kind = as_percent ? Popup::PERCENT : Popup::NO_VALUE,
                   .value = as_percent ? value / 100 * multiple : 0});
  };
  for (const auto& [field, amount] : rule_.changes) {
    if (!field->base_flag || field->member == &PropertySet::hp_gain_rate) continue;
    announce(field->key, amount.value, amount.relative);
  }
  announce("attack_speed", rule_.attack_speed, false);
}

}  // namespace tarvo
