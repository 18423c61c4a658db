// Skills that shield units, or share, pass on, shrug off or soften the damage that their caster takes.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// The row's amount, worked out as a hit on the unit, becomes a shield of one pool.
template <DamageType POOL>
class ShieldFromRow : public Skill {
 public:
  using Skill::Skill;

 protected:
  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams&) override {
    if (damage_type == DAMAGE_NONE) return std::nullopt;
    const double amount = shieldAmount(Exchange(attacker, unit));
    unit.attachShield(POOL, amount);
    return amount;
  }
  virtual double shieldAmount(const Exchange& exchange) {
    const DamageResult result = calculateDamage(exchange);
    return result.miss ? 0 : result.damage;
  }
};

using GiveShieldToFriend = ShieldFromRow<DAMAGE_TYPE_AD>;

class LifeShieldSkill final : public ShieldFromRow<DAMAGE_TYPE_REAL> {
  using ShieldFromRow::ShieldFromRow;

  double shieldAmount(const Exchange& exchange) override {
    const double amount = ShieldFromRow::shieldAmount(exchange);
    return amount + amount * modifiers().shield_strengthed_ratio;
  }
};

// Its shield is the row's formula alone, with no roll; a passive of its caster strengthens it.
class PhysShieldSkill final : public ShieldFromRow<DAMAGE_TYPE_AD> {
  using ShieldFromRow::ShieldFromRow;

  void initialize() override {
    ShieldFromRow::initialize();
    strengthened_ratio_ = 0;
  }
  void initTriggerEvent() override {
    ShieldFromRow::initTriggerEvent();
    listen(EVENT_SKILL_STRENGTHEN, [this](BattleUnit& unit, double value) {
      if (&unit == &caster()) strengthened_ratio_ = value;
    });
  }
  double shieldAmount(const Exchange& exchange) override {
    const double amount = calcSkillDamage(exchange);
    return amount + amount * strengthened_ratio_;
  }

  double strengthened_ratio_ = 0;
};

class LifeShieldAttach final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    unit.attachShield(DAMAGE_TYPE_REAL, percent(data().arg2) * caster().base_property.ad);
    return affected;
  }
};

// The caster is shielded a share of its health for each enemy hero, and one share more.
class LifeShieldEnhancedByEnemyNumber final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    const int enemies = countHeroes(engine(), caster().getFoeCamp());
    const double amount = caster().health.originLimit() * percent(data().arg2) * (enemies + 1);
    caster().attachShield(DAMAGE_TYPE_REAL, amount, milliseconds(data().arg3));
    return true;
  }
};

// Shields the caster, and when that shield breaks strikes the enemies round it.
class LifeShieldBreak final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_SHIELD_BREAK, [this](BattleUnit& unit, DamageType type) {
      if (&unit == &caster() && type == pool()) strikeBack();
    });
  }
  CastCheck canCastWithTarget(const CastQuery& query) override {
    CastCheck check = Skill::canCastWithTarget(query);
    if (check && caster().shield.amount(pool()) > 0) return CastCheck::badCondition("CAST_NO_REQUIRE");
    return check;
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    if (!unit.isAlive() || (damage_type != DAMAGE_TYPE_HEAL && unit.has(ControlEffect::INVULNERABLE))) return false;
    attachOnAttackBuffs(unit);
    if (damage_type == DAMAGE_NONE) return true;
    if (!do_hurt_) {
      caster().attachShield(pool(), caster().health.originLimit() * percent(data().arg2));
      return true;
    }
    doTakeDamage(delivery.attacker ? *delivery.attacker : caster(), unit, delivery.params);
    knockBack(unit);
    playImpactEffect(unit);
    finishEffectOn();
    return true;
  }
  void strikeBack() {
    showEffect("tysabl_magic_shield_break", caster());
    do_hurt_ = true;
    takeEffectAt(caster().phys_position, {.attacker = &caster(), .camp = caster().getFoeCamp()});
    do_hurt_ = false;
  }
  DamageType pool() const { return static_cast<DamageType>(data().arg3.integer()); }

  bool do_hurt_ = false;
};

// Casts whenever a skill somewhere strips buffs.
class MakeAPhysShieldBaseonAd final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_SPECIEL_UTL_TRIGGERED, [this](BattleUnit&) { castOrQueue(); });
  }
};

// A share of the damage that the caster's skills deal becomes a life shield, once in a while.
class SkillDamageTurnToLifeShield final : public Skill {
  using Skill::Skill;

  void update(double dt) override {
    Skill::update(dt);
    gate_.tick(dt);
  }
  bool updatesWhenIdle() const override { return !gate_.open(); }
  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listenAbout(EVENT_UNIT_HURT, EventSubject::Role::ATTACKER, [this](const HurtEvent& hurt) {
      if (!hurt.is_skill || !gate_.open()) return;
      caster().attachShield(DAMAGE_TYPE_REAL, utils::round(std::abs(hurt.value)) * percent(data().arg2),
                            milliseconds(data().arg3));
      gate_.close(milliseconds(data().arg4));
      setUpdateWhenIdle(true);
    });
  }

  Gate gate_;
};

// The first frame of a cast attacks; a later one shields the caster instead, if it has no life shield.
class TwoBallsOrMagicShield final : public Skill {
  using Skill::Skill;

  bool triggerSkill() override {
    skill_phase_idx_ = 1;
    return Skill::triggerSkill();
  }
  void onAttackFrame() override {
    if (skill_phase_idx_ > 1 && caster().shield.amount(DAMAGE_TYPE_REAL) == 0) {
      caster().attachShield(DAMAGE_TYPE_REAL, calculateDamage(Exchange(caster(), caster())).damage);
      return;
    }
    ++skill_phase_idx_;
    Skill::onAttackFrame();
  }

  int skill_phase_idx_ = 1;
};

// Its targets' health and limit grow by a share. The Usurper's wall is never one.
class DoubleLife final : public Skill {
  using Skill::Skill;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    if (caster().current_skill == this) return CastCheck::badCondition("CAST_IN_ATTACK");
    return Skill::canCastWithTarget(query);
  }
  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && unit.res_name != "xmrdb";
  }
  std::optional<double> doTakeDamage(BattleUnit&, BattleUnit& unit, const ExtraParams&) override {
    const double factor = 1 + percent(data().arg2);
    unit.health.scale(factor);
    showEffect("common_heal", unit);
    unit.cue(UnitCue::HP_LIMIT_CHANGED);
    return std::nullopt;
  }
};

class NormalAttackImmune final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    caster().defence.normal_attack_immune_ratio = data().arg2.number();
    return true;
  }
};

// The damage taken by every other attacker's hit is raised by a share; a negative one lessens it.
class ReduceDamage final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    Skill::takeEffectOn(unit, delivery);
    caster().defence.reduce_damage_to_some_race = {RaceRule::EVERY_RACE, percent(data().arg2)};
    return true;
  }
};

// Reads the hit that set it off when the cast starts.
class HurtAnswer : public Skill {
 public:
  using Skill::Skill;

 protected:
  double hurtValue() const { return trigger_source ? std::abs(trigger_source->value) : 0; }
  BattleUnit* hurtAttacker() const { return trigger_source ? trigger_source->attacker : nullptr; }
};

// The caster's base takes the same damage again.
class PassDamageToBase final : public HurtAnswer {
  using HurtAnswer::HurtAnswer;

  bool triggerSkill() override {
    const UnitList& bases = units().aliveBaseUnits(camp);
    if (bases.empty() || !bases.front()->isAlive()) return false;
    damage_passed_ = hurtValue();
    attacker_ = hurtAttacker();
    aimAt(bases.front());
    return HurtAnswer::triggerSkill();
  }
  std::optional<double> doTakeDamage(BattleUnit&, BattleUnit& unit, const ExtraParams&) override {
    unit.takeDamage({.value = damage_passed_, .type = DAMAGE_TYPE_REAL, .attacker = attacker_, .skill = this});
    return damage_passed_;
  }

  double damage_passed_ = 0;
  BattleUnit* attacker_ = nullptr;
};

// The caster's targets take equal shares of a hit on it, on top of it, at most once a second.
class ShareDamage final : public HurtAnswer {
  using HurtAnswer::HurtAnswer;
  static constexpr double INTERVAL = 1;

  void update(double dt) override {
    HurtAnswer::update(dt);
    gate_.tick(dt);
  }
  bool updatesWhenIdle() const override { return !gate_.open(); }
  bool triggerSkill() override {
    if (!gate_.open()) return false;
    attacker_ = hurtAttacker();
    avg_damage_ = hurtValue() / static_cast<double>(target_list.size() + 1);
    gate_.close(INTERVAL);
    setUpdateWhenIdle(true);
    return HurtAnswer::triggerSkill();
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    if (!unit.isAlive()) return false;
    unit.takeDamage({.value = avg_damage_, .type = DAMAGE_TYPE_REAL, .attacker = attacker_});
    if (!resistsKnocks(unit)) knockBack(unit);
    return true;
  }

  Gate gate_;
  double avg_damage_ = 0;
  BattleUnit* attacker_ = nullptr;
};

constexpr std::array CLASSES{
    skillClass<GiveShieldToFriend>("GiveShieldToFriend"),
    skillClass<LifeShieldAttach>("LifeShieldAttach"),
    skillClass<LifeShieldBreak>("LifeShieldBreak"),
    skillClass<LifeShieldEnhancedByEnemyNumber>("LifeShieldEnhancedByEnemyNumber"),
    skillClass<LifeShieldSkill>("LifeShieldSkill"),
    skillClass<MakeAPhysShieldBaseonAd>("MakeAPhysShieldBaseonAd"),
    skillClass<PhysShieldSkill>("PhysShieldSkill"),
    skillClass<SkillDamageTurnToLifeShield>("SkillDamageTurnToLifeShield"),
    skillClass<TwoBallsOrMagicShield>("TwoBallsOrMagicShield"),
    narrowingSkillClass<DoubleLife>("DoubleLife"),
    skillClass<NormalAttackImmune>("NormalAttackImmune"),
    skillClass<PassDamageToBase>("PassDamageToBase"),
    skillClass<ReduceDamage>("ReduceDamage"),
    skillClass<ShareDamage>("ShareDamage"),
};

}  // namespace

std::span<const SkillClass> skills::shields() { return CLASSES; }

}  // namespace tarvo
