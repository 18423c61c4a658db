// Skills that add something to each of their hits.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// A name that markByName doesn't know gives no mark, and the answer is then false, so a row with
// an empty or unknown mark name simply never matches.
bool carriesMark(const BattleUnit& unit, std::string_view name) {
  const auto mark = markByName(name);
  return mark && unit.has(*mark);
}

// Works on its own copy: the caller's hit keeps its type and value, and the attacker, skill and
// flags carry over to the new one. That lets one hit serve as the pattern for a second.
Hit retyped(Hit hit, DamageType type, double value) {
  hit.type = type;
  hit.value = value;
  return hit;
}

// The base of those whose hit is a plain one, with no critical event, extra damage or drain of the row's.
class OwnHit : public Skill {
 public:
  using Skill::Skill;

 protected:
  // The two hooks around the plain hit. What beforeHit does to the result goes into the damage
  // dealt; afterHit can only read it, and adds heals, marks or further hits of its own.
  virtual void beforeHit(const Exchange&, DamageResult&) {}
  virtual void afterHit(const Exchange&, const DamageResult&) {}

  // The result is a copy, so a change made by beforeHit lasts for this hit alone and doesn't pile
  // up over the hits of a cast. Only the plain hit's value is returned: whatever afterHit deals or
  // heals is not counted in it.
  double deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams&) override {
    beforeHit(exchange, result);
    const double value = plainHit(exchange, result);
    afterHit(exchange, result);
    return value;
  }
  // A heal travels the same road as damage, as a positive amount of type DAMAGE_TYPE_HEAL that the
  // caster takes.
  void healCaster(const Exchange& exchange, double amount) {
    caster().takeDamage(
        {amount, DAMAGE_TYPE_HEAL, &exchange.attacker, &exchange.attacker_property, false, false, this});
  }
  double share() const { return percent(data().arg2); }
};

class AttackWithStun final : public OwnHit {
  using OwnHit::OwnHit;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_SPECIEL_ATTACK_WITH_STUN,
           [this](BattleUnit& unit, double chance) { setAttackWithStun(unit, chance); });
  }
  // The event reaches the listeners of other units too, so the unit must be compared with the
  // caster, or one unit's passive would arm everybody's attacks. A later event replaces the
  // chance.
  void setAttackWithStun(const BattleUnit& unit, double chance) {
    if (&unit == &caster()) stun_ratio_ = chance;
  }
  void beforeHit(const Exchange& exchange, DamageResult&) override {
    // Rolled anew for each hit, and before the damage, so a target that gets stunned already
    // carries the buff when the blow lands.
    if (stun_ratio_ && random().isHit_100(*stun_ratio_)) exchange.target.createBuff(BUFF_STUN, 1);
  }

  std::optional<double> stun_ratio_;  // percent, once a passive has armed it
};

// Sets off a mark on its target for a second hit.
class AttackWithExplode final : public OwnHit {
  using OwnHit::OwnHit;

  // Only rows that ask for the stone bonus change their damage here. The explosion is worked out
  // from the same result, so it grows with the bonus.
  void beforeHit(const Exchange& exchange, DamageResult& result) override {
    if (data().extra_damage_require != EXTRA_DAMAGE_TYPE_STONE) return;
    result.damage = withExtraDamage(result.damage, exchange.target, {});
  }
  // The drain comes before the mark check, so it heals whether or not the target is marked. The
  // mark is removed last, once it has been used: without that, each later hit would explode again.
  void afterHit(const Exchange& exchange, const DamageResult& result) override {
    if (damage_type == DAMAGE_TYPE_VAMPIRE) healCaster(exchange, result.damage);
    if (!carriesMark(exchange.target, markName())) return;
    exchange.target.takeDamage(retyped(hitFor(exchange, result), damage_type, result.damage * explodeRatio()));
    showEffect(data().arg4.text(), exchange.target);
    exchange.target.removeBuffByMark(markName());
  }
  // A plain factor, not a percentage: with 0.5 in arg2, a hit of 200 is followed by an explosion
  // of 80 if the result was 160, since the factor applies to the result's damage.
  double explodeRatio() const { return data().arg2.number(); }
  std::string_view markName() const { return data().arg3.text(); }
};

class AttackWithHealMark final : public OwnHit {
  using OwnHit::OwnHit;

  void afterHit(const Exchange&, const DamageResult&) override {
    // The chance is unset until armHealMark has run for this unit, and no roll is made before
    // that. The mark goes on the caster, not the target, and has no end of its own;
    // AttackWithHealSkill is what takes it off.
    const auto chance = modifiers().heal_mark_chance;
    if (chance && random().isHit_100(*chance)) caster().createBuff(BUFF_HEAL_MARK, FOREVER);
  }
};

class AttackWithHealSkill final : public OwnHit {
  using OwnHit::OwnHit;

  void afterHit(const Exchange& exchange, const DamageResult& result) override {
    // The heal is a share of the result's damage, not of the value that plainHit returned. It is
    // given while the mark is still on the caster; the mark goes afterwards, and only if
    // armHealMark has set the flag.
    healCaster(exchange, result.damage * share());
    if (modifiers().clean_healmark_active) caster().removeBuffById(BUFF_HEAL_MARK);
  }
};

class AttackWithWeak final : public OwnHit {
  using OwnHit::OwnHit;
  static constexpr double WEAK_SECONDS = 3;

  void beforeHit(const Exchange& exchange, DamageResult&) override {
    // An id of 0 means that no passive has armed the buff. It is put on before the damage, so the
    // same hit already meets a weakened target.
    if (modifiers().weak_buff_id != 0) exchange.target.createBuff(modifiers().weak_buff_id, WEAK_SECONDS);
  }
  void afterHit(const Exchange& exchange, const DamageResult& result) override {
    // The ratio stays at zero or below for units without the passive, and the early return then
    // spares them an empty second hit. With a limit of 5000 and a ratio of 0.02, the extra hit is
    // 100.
    const double extra = exchange.target.health.originLimit() * modifiers().attack_with_extra_real_damage_ratio;
    if (extra <= 0) return;
    // The second hit starts from an empty result and takes over only the miss flag, so it misses
    // together with the first and inherits none of its damage or critical state.
    exchange.target.takeDamage(retyped(hitFor(exchange, {.miss = result.miss}), DAMAGE_TYPE_REAL, extra));
  }
};

// Each hit is paid for with a share of the health that the caster has left.
class CritByLostHpSkill final : public OwnHit {
  using OwnHit::OwnHit;

  // The price is taken for each hit, out of what is left: at a share of 0.1, a caster with 1000
  // health drops to 900 and then to 810. Health is changed directly here, not through takeDamage,
  // which is why the cue is sent by hand.
  void beforeHit(const Exchange&, DamageResult& result) override {
    result.damage *= percent(data().arg3);
    caster().health.takeShare(share());
    caster().cue(UnitCue::HP_CHANGED);
  }
};

class CritDamageSkill final : public OwnHit {
  using OwnHit::OwnHit;

  void beforeHit(const Exchange& exchange, DamageResult& result) override {
    // The exchange marks the hit critical and tells whether it was so before. Only a hit that
    // wasn't is multiplied, so crit_damage is not applied a second time: 100 at a factor of 2
    // becomes 200, while a critical 200 stays 200.
    if (!std::exchange(result.crit, true)) result.damage *= exchange.attacker_property.crit_damage;
  }
};

class ReduceHpLimit final : public OwnHit {
  using OwnHit::OwnHit;

  void afterHit(const Exchange& exchange, const DamageResult&) override {
    // Measured against originLimit() and not against the health left: a limit of 1000 and a share
    // of 0.05 take 50 off per hit, however wounded the target is.
    exchange.target.reduceHpLimit(exchange.target.health.originLimit() * share());
  }
};

class StunWithExtraDamage final : public OwnHit {
  using OwnHit::OwnHit;

  void beforeHit(const Exchange& exchange, DamageResult& result) override {
    const BattleUnit& foe = exchange.target;
    // A petrified target gets no bonus even if it is stunned as well. With a share of 0.3, a hit
    // of 100 becomes 130.
    if (foe.has(ControlEffect::STUN) && !foe.has(ControlEffect::STONE)) result.damage *= 1 + share();
  }
};

// A normal attack with a second blow against targets in some condition, and with a lucky hit now and then.
class NormalAttackWithExtraDamageByTimes final : public OwnHit {
  using OwnHit::OwnHit;

  void initialize() override {
    Skill::initialize();
    luck_idx_ = 1;
  }
  // The base call comes first because it may refuse the cast. The choice is made once per cast,
  // from the target's state at that moment; an effect that ends or begins later doesn't change it.
  bool triggerSkill() override {
    if (!Skill::triggerSkill()) return false;
    if (casting() && target && invitesSecondBlow(*target)) setDoubleHit(true);
    return true;
  }
  // The second blow is switched on for a single cast. Left on, it would also strike in the next
  // cast, against a target that doesn't qualify.
  void finish() override {
    Skill::finish();
    if (double_hit_active_) setDoubleHit(false);
  }
  // The luck settings belong to the caster and are read on each hit, so armLuckyAttacks may run
  // after this skill was set up. An extra_ratio of 0.5 turns 100 damage into 150.
  void beforeHit(const Exchange&, DamageResult& result) override {
    const LuckyAttacks& luck = caster().offence.luck_normal_attack;
    if (luck.active && luck_idx_ >= luck.luck_times) {
      result.damage *= 1 + luck.extra_ratio;
      luck_idx_ = 1;
    }
    ++luck_idx_;
  }

  // Either of two control effects is enough. The word "all" counts only in arg4, and a name that
  // is no control effect never matches.
  bool invitesSecondBlow(const BattleUnit& foe) const {
    const auto holds = [&foe](const Arg& name) {
      const auto effect = controlEffectByName(name.text());
      return effect && foe.has(*effect);
    };
    return data().arg4.text() == "all" || holds(data().arg4) || holds(data().arg5);
  }
  // arg2 and arg3 pick out the skill event of the second blow. The setter takes "unactive", hence
  // the negation.
  void setDoubleHit(bool active) {
    double_hit_active_ = active;
    setSkillEventUnactive(data().arg2.integer(), data().arg3.integer(), !active);
  }

  int luck_idx_ = 1;
  bool double_hit_active_ = false;
};

class TeslaHitSkill final : public Skill {
  using Skill::Skill;

  // Builds the hit itself instead of calling plainHit, because the electric flag must be on it
  // before the target takes it. The chance in arg2 is per hundred and is rolled for each hit.
  double deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams&) override {
    Hit hit = hitFor(exchange, result);
    hit.electric = random().isHit_100(data().arg2.number());
    hit.no_hurt = false;
    exchange.target.takeDamage(hit);
    return hit.value;
  }
};

// The first damage of a cast heals the caster; the rest is true damage.
class SuckbloodAndRealdamage final : public Skill {
  using Skill::Skill;

  bool triggerSkill() override {
    // Set before the base call, so that a hit delivered within that call would already count as
    // the first.
    first_damage_ = true;
    return Skill::triggerSkill();
  }
  double deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams&) override {
    Hit hit = hitFor(exchange, result);
    hit.no_hurt = false;
    // Reading the flag also clears it, so just one hit per cast drains, even when the cast strikes
    // several targets. With a share of 0.5, a first hit of 200 heals 100; a second hit of 200 is
    // dealt as true damage with no heal.
    const bool drains = std::exchange(first_damage_, false);
    exchange.target.takeDamage(drains ? hit : retyped(hit, DAMAGE_TYPE_REAL, hit.value));
    if (drains) caster().takeDamage(retyped(hit, DAMAGE_TYPE_HEAL, hit.value * percent(data().arg2)));
    return hit.value;
  }

  bool first_damage_ = true;
};

class AttackWithExtraRealDamage final : public Skill {
  using Skill::Skill;

  // The main damage goes first, and a target that it kills gets no extra hit. The value returned
  // is that of the main damage alone.
  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams& params) override {
    const auto dealt = Skill::doTakeDamage(attacker, unit, params);
    if (!unit.isAlive()) return dealt;
    const Exchange exchange(attacker, unit);
    double extra = unit.health.originLimit() * percent(data().arg2);
    // Keeps a share of a huge health pool in proportion to the attacker: if the share is 500 and
    // ad * ATTACK_CEIL is 300, then 300 is dealt. Skills of other damage types have no ceiling.
    if (damage_type == DAMAGE_TYPE_AD) extra = std::min(extra, exchange.attacker_property.ad * ATTACK_CEIL);
    if (damage_type == DAMAGE_TYPE_AP) extra = std::min(extra, exchange.attacker_property.ap * ATTACK_CEIL);
    unit.takeDamage(retyped(hitFor(exchange, {}), DAMAGE_TYPE_REAL, extra));
    return dealt;
  }
};

class SuckBloodWithMark final : public Skill {
  using Skill::Skill;

  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams& params) override {
    const auto dealt = Skill::doTakeDamage(attacker, unit, params);
    // The mark is looked up after the damage. No value means that there is nothing to take a share
    // of, so the test on dealt must come before it is read.
    if (dealt && carriesMark(unit, data().arg3.text())) heal(caster(), *dealt * percent(data().arg2), &attacker, this);
    return dealt;
  }
};

class AttackWithStunInSneak final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    Skill::takeEffectOn(unit, delivery);
    // The caster must still be hidden after the base effect has run; the target must have survived
    // it. The base's own answer is dropped, and the effect counts as taken in every case.
    if (unit.isAlive() && !isUntouchable(unit) && caster().has(ControlEffect::UNTARGETABLE)) {
      unit.createBuff(BUFF_STUN, data().arg2.number());
    }
    return true;
  }
};

// Never casts: its trigger makes the next normal attack a critical hit.
class NextNormalAttackCrit : public Skill {
 public:
  using Skill::Skill;

  bool triggerSkill() override {
    // A flag and not a counter: two triggers before the next attack still give one critical hit. A
    // unit without a skill in slot 1 is left alone, and the trigger counts as done.
    if (Skill* attack = skillOf(caster().getSkillByIndex(1))) attack->editModifiers().next_normal_attack_crit = true;
    return true;
  }
};

class SeveralTimesAttackWithCrit final : public NextNormalAttackCrit {
  using NextNormalAttackCrit::NextNormalAttackCrit;

  void initialize() override {
    Skill::initialize();
    triggers_ = {};
  }
  bool triggerSkill() override {
    // Every trigger is counted, but until the tally reports that arg2 is reached the call stops
    // here with false and the attack is not touched.
    return triggers_.reaches(data().arg2.integer()) && NextNormalAttackCrit::triggerSkill();
  }

  Tally triggers_;
};

// These classes can't be named outside this namespace, so a new one can be used only once it has
// an entry here.
constexpr std::array CLASSES{
    skillClass<AttackWithExplode>("AttackWithExplode"),
    skillClass<AttackWithExtraRealDamage>("AttackWithExtraRealDamage"),
    skillClass<AttackWithHealMark>("AttackWithHealMark"),
    skillClass<AttackWithHealSkill>("AttackWithHealSkill"),
    skillClass<AttackWithStun>("AttackWithStun"),
    skillClass<AttackWithStunInSneak>("AttackWithStunInSneak"),
    skillClass<AttackWithWeak>("AttackWithWeak"),
    skillClass<CritByLostHpSkill>("CritByLostHpSkill"),
    skillClass<CritDamageSkill>("CritDamageSkill"),
    skillClass<NextNormalAttackCrit>("NextNormalAttackCrit"),
    skillClass<NormalAttackWithExtraDamageByTimes>("NormalAttackWithExtraDamageByTimes"),
    skillClass<ReduceHpLimit>("ReduceHpLimit"),
    skillClass<SeveralTimesAttackWithCrit>("SeveralTimesAttackWithCrit"),
    skillClass<StunWithExtraDamage>("StunWithExtraDamage"),
    skillClass<SuckBloodWithMark>("SuckBloodWithMark"),
    skillClass<SuckbloodAndRealdamage>("SuckbloodAndRealdamage"),
    skillClass<TeslaHitSkill>("TeslaHitSkill"),
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const SkillClass> skills::on_hit() { return CLASSES; }

}  // namespace tarvo
