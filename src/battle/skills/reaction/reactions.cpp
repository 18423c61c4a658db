// Skills that change when a cast happens: gates on a trigger, casts of other skills, and answers to being hurt.
#include "battle/skill/skill_kit.h"
#include "config/tables/anim_duration.h"

namespace tarvo {
namespace {

class SeveralTimesTrigger final : public Skill {
  using Skill::Skill;

  // Starts the count afresh, so triggers from before don't bring the first cast forward.
  void initialize() override {
    Skill::initialize();
    triggers_ = {};
  }
  // The tally is asked first and therefore counts every trigger, even one that the base would
  // refuse. Until arg2 is reached the base isn't called at all.
  bool triggerSkill() override { return triggers_.reaches(data().arg2.integer()) && Skill::triggerSkill(); }

  Tally triggers_;
};

// Aims at the caster's target, but only while that is beyond the normal attack's reach.
class TriggerWithTargetOutofSomeRange final : public Skill {
  using Skill::Skill;

  // The query is ignored: the caster's own target is the only candidate. If it is too near, too
  // far or absent, the aim is cleared instead of staying on an earlier target.
  void selectTarget(const CastQuery&) override {
    BattleUnit* foe = caster().target;
    aimAt(foe && isBetweenReaches(*foe) ? foe : nullptr);
  }
  // Compares squares, which spares a root, and adds the foe's radius to both reaches. With ranges
  // 100 and 300 and a radius of 20, the squared distance must lie between 14400 and 102400: 200
  // away (40000) passes, 120 away (14400) doesn't, as both bounds are excluded. Without a normal
  // attack the inner range counts as 0.
  bool isBetweenReaches(const BattleUnit& foe) const {
    const Skill* attack = skillOf(caster().getSkillByIndex(1));
    const auto reach_sq = [&foe](double range) { return utils::round((range + foe.radius) * (range + foe.radius)); };
    const double distance_sq = utils::vectorDistanceSq(caster().phys_position, foe.phys_position);
    return reach_sq(attack ? attack->max_range : 0) < distance_sq && distance_sq < reach_sq(max_range);
  }
};

// Also cast whenever a friendly hero dies.
class TriggerWithUnitDie final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_UNIT_DEAD, [this](BattleUnit& dead) { whenDie(dead); });
  }
  void whenDie(const BattleUnit& dead) {
    const int race = data().trigger_race;
    // A trigger_race of 0 accepts heroes of any race.
    if (dead.camp == caster().camp && isUnitHero(dead) && (race == 0 || race == dead.race)) castOrQueue();
  }
};

// Follows a counter with a blow at somebody else.
class ExtraMagicCounter final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_SPECIEL_EXTRA_MAGIC_COUNTER, [this](BattleUnit& countered) { extraAttack(countered); });
  }
  // The countered unit must be stored before canCastWithTarget, since targetFilter reads it to
  // leave that unit out. MagicCounter sends the event.
  void extraAttack(const BattleUnit& countered) {
    other_target_ = &countered;
    if (canCastWithTarget()) triggerSkill();
  }
  bool targetFilter(const BattleUnit& unit) const override {
    return &unit != other_target_ && Skill::targetFilter(unit);
  }

  // Only compared by address and never read through, so it does no harm if that unit is gone.
  // While it is null nobody is left out.
  const BattleUnit* other_target_ = nullptr;
};

// Casts a skill that the unit never chooses by itself.
class TriggerSpecificSkill final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    Skill* fired = ownSkill(data().arg2.integer());
    // Firing itself would call this method again without end. A missing skill counts as no effect.
    if (!fired || fired == this) return false;
    fired->opened = false;
    // The fired skill hasn't been through the usual choice, so it needs a target of its own before
    // it is triggered.
    fired->selectTarget();
    fired->triggerSkill();
    return true;
  }
};

// For a while the unit casts nothing but one other skill.
class TriggerSomeSkillOnly final : public Skill {
  using Skill::Skill;
  static constexpr double WIND_UP_SECONDS = 1.5;

  void initialize() override {
    Skill::initialize();
    // Releases a lock left over from before, so the unit doesn't start out bound to one skill.
    unlock();
  }
  // The lock lasts arg3 plus the wind-up: 5000 gives 6.5 seconds. It is put in place before the
  // base call, and the other skill is opened because it could not be chosen otherwise.
  bool triggerSkill() override {
    lock_.close(milliseconds(data().arg3) + WIND_UP_SECONDS);
    setUpdateWhenIdle(true);
    caster().lock_skill = locked_ = ownSkill(data().arg2.integer());
    if (locked_) locked_->opened = true;
    return Skill::triggerSkill();
  }
  // Time is taken off the lock before the base update, so the unit is free again within the same
  // step in which the lock runs out.
  void update(double dt) override {
    lock_.tick(dt);
    if (lock_.open()) unlock();
    Skill::update(dt);
  }
  // The lock must go on ticking while this skill isn't being cast. Holding on until locked_ is
  // cleared makes sure that an update still comes to release the unit.
  bool updatesWhenIdle() const override { return !lock_.open() || locked_; }
  // Called on every update once the lock is open, so it must do nothing when no skill is held. The
  // pointer is cleared as the skill is closed, which makes a second call harmless.
  void unlock() {
    if (!locked_) return;
    std::exchange(locked_, nullptr)->opened = false;
    caster().lock_skill = nullptr;
  }

  Gate lock_;
  Skill* locked_ = nullptr;
};

// A friend plays its death skill while alive, and will again when it dies.
class TriggerFriendDeathWhisper final : public Skill {
  using Skill::Skill;

  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && unit.hasDeathWhisper();
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    // Takes the first death skill whose row has 0 in empty_alive; the rest are not meant for a
    // living unit.
    const auto found =
        std::ranges::find(unit.death_skills, 0, [](const SkillSlot* skill) { return skill->data().empty_alive; });
    if (!unit.isAlive() || found == unit.death_skills.end()) return false;
    Skill& whisper = skillOf(**found);
    // A successful play is taken off the count again, so it doesn't use up one of the friend's
    // triggers. A failed one leaves the count alone.
    if (whisper.triggerSkill()) --whisper.trigger_times;
    unit.death_skill_triggered = true;
    return false;
  }
};

// Never casts: a share of each normal attack goes straight back.
class FightbackHurt final : public Skill {
  using Skill::Skill;

  // Answers normal attacks only, and only while both sides live; buildings are spared. The sign of
  // the incoming value doesn't matter: 200 or -200 at a share of 0.15 sends back 30.
  bool triggerSkill() override {
    if (!trigger_source || trigger_source->is_skill || !caster().isAlive()) return false;
    BattleUnit* attacker = trigger_source->attacker;
    if (!attacker || !attacker->isAlive() || attacker->has(ControlEffect::BUILDING)) return false;
    const double value = std::abs(trigger_source->value) * percent(data().arg2);
    attacker->takeDamage({.value = value, .attacker = &caster(), .skill = this, .no_hurt = true});
    playImpactEffect(*attacker);
    return true;
  }
};

// Turns aside a share of the blow that is about to land, and strikes back.
class ParryAndFightback final : public Skill {
  using Skill::Skill;

  // The blow is noted before the base call, so nothing done by the cast can alter it. Only ahead
  // of the damage can the rest still be set: a blow of 200 with a share of 0.3 leaves 140 in
  // specific_damage.
  bool triggerSkill() override {
    const double blow = trigger_source ? std::abs(trigger_source->value) : 0;
    if (!Skill::triggerSkill()) return false;
    if (trigger_type == SKL_TRIGGER_UNIT_WILL_HURT) caster().specific_damage = blow * (1 - percent(data().arg2));
    return true;
  }
};

// A ball that arrives with its caster and answers the enemy. With a passive, the first enemy death turns it super.
class MagicCounter final : public Skill {
  using Skill::Skill;

  // A new start cancels a running arrival and makes the ball an ordinary one again.
  void initialize() override {
    Skill::initialize();
    arrival_.stop();
    super_ball_active_ = false;
  }
  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_UNIT_DEAD, [this](BattleUnit& dead) { whenDie(dead); });
    listen(EVENT_UNIT_ADD, [this](BattleUnit& unit) { whenCome(unit); });
  }

  // Acts out a cast without triggerSkill: state, current skill and animation are set by hand, and
  // the countdown stands in for the phases. Updates when idle are needed, or the arrival would
  // never end.
  void whenCome(const BattleUnit& unit) {
    if (&unit != &caster()) return;
    caster().setState(STATE_ATTACK);
    setCurrentSkill(caster().current_skill, this);
    setCasting(true);
    caster().setAction({.word = "skill"});
    arrival_.start(arrivalSeconds());
    setUpdateWhenIdle(true);
    showEffectOnArrival("wlsdl_ball_come", caster());
  }

  // During the arrival the base update is held back, so the phases can't advance on their own.
  // When the countdown ends, the phase index is put past the last phase and onPhaseFinished closes
  // the staged cast.
  void update(double dt) override {
    if (!arrival_.running()) return Skill::update(dt);
    if (!arrival_.tick(dt)) return;
    caster().createBuff(BUFF_COUNTER_BALL, FOREVER);
    current_phase_idx = static_cast<int>(phase_list.size());
    onPhaseFinished();
  }
  bool updatesWhenIdle() const override { return arrival_.running(); }

  // When the caster itself dies, its marks are cleared from the living enemy heroes. The exchange
  // stands last in the other condition, so the flag is set only if all else holds, and the buffs
  // are swapped just once.
  void whenDie(const BattleUnit& dead) {
    if (&dead == &caster()) {
      for (BattleUnit* hero : units().getAliveHeroUnits(targetCamp())) hero->removeBuffById(BUFF_COUNTER_MARK);
    } else if (dead.camp == targetCamp() && dead.unit_type == UNIT_TYPE_NORMAL && modifiers().can_active_super_ball &&
               !std::exchange(super_ball_active_, true)) {
      caster().removeBuffById(BUFF_COUNTER_BALL);
      caster().createBuff(BUFF_SUPER_BALL, FOREVER);
    }
  }

  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams& params) override {
    // Sent before the damage, and only below half health: at a limit of 1000, 499 sends it and 500
    // doesn't. ExtraMagicCounter answers by striking someone other than this unit.
    if (damage_type == DAMAGE_NONE && caster().health.hp() < caster().health.originLimit() / 2) {
      events().fireEvent(EVENT_SPECIEL_EXTRA_MAGIC_COUNTER, unit);
    }
    return Skill::doTakeDamage(attacker, unit, params);
  }

  double deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams& params) override {
    if (data().extra_damage_require == EXTRA_DAMAGE_TYPE_STONE) {
      result.damage = withExtraDamage(result.damage, exchange.target, params);
    }
    const double value = plainHit(exchange, result);
    // The super hit is a separate one, sized from the damage after the stone bonus. It isn't part
    // of the value returned.
    if (super_ball_active_) exchange.target.takeDamage(superHit(exchange, result.damage));
    return value;
  }

  Hit superHit(const Exchange& exchange, double damage) {
    // Equal power counts as not cheaper: a target of 300 against a caster of 300 takes the "upper"
    // share as DAMAGE_TYPE_AP, one of 299 the "lower" share as true damage.
    const bool cheaper = exchange.target.base_property.power < caster().base_property.power;
    const double share =
        cheaper ? modifiers().extra_damage_ratio_to_lower_power : modifiers().extra_damage_ratio_to_upper_power;
    return {damage * share,
            cheaper ? DAMAGE_TYPE_REAL : DAMAGE_TYPE_AP,
            &exchange.attacker,
            &exchange.attacker_property,
            false,
            false,
            this};
  }

  // The arrival lasts as long as the "skill" clip of the caster's model. A missing row, clip or
  // duration gives 0 instead of an error.
  double arrivalSeconds() const {
    const AnimDurationRow* row = engine().config().read(ANIM_DURATION_CONFIG, caster().res_name);
    const AnimClip* clip = row ? row->actions.find("skill") : nullptr;
    return clip ? clip->duration.value_or(0) : 0;
  }

  Countdown arrival_;
  bool super_ball_active_ = false;
};

// Each entry ties a name to its class; a class left out can't be reached from elsewhere.
constexpr std::array CLASSES{
    skillClass<ExtraMagicCounter>("ExtraMagicCounter"),
    skillClass<FightbackHurt>("FightbackHurt"),
    skillClass<MagicCounter>("MagicCounter"),
    skillClass<ParryAndFightback>("ParryAndFightback"),
    skillClass<SeveralTimesTrigger>("SeveralTimesTrigger"),
    skillClass<TriggerFriendDeathWhisper>("TriggerFriendDeathWhisper"),
    skillClass<TriggerSomeSkillOnly>("TriggerSomeSkillOnly"),
    skillClass<TriggerSpecificSkill>("TriggerSpecificSkill"),
    skillClass<TriggerWithTargetOutofSomeRange>("TriggerWithTargetOutofSomeRange"),
    skillClass<TriggerWithUnitDie>("TriggerWithUnitDie"),
};

}  // namespace

std::span<const SkillClass> skills::reactions() { return CLASSES; }

}  // namespace tarvo
