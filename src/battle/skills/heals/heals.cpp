// Skills that mend: heals on others and on the caster, some of them past the health limit.
#include "battle/projectile/projectile.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

constexpr double SHOOTER_REACH = 120;  // from this reach on, a hero counts as melee

// The row's heal as the damage step works it out, with its own draws, and nothing else of that step.
class RowHeal : public Skill {
 public:
  using Skill::Skill;

 protected:
  struct Worked {
    Worked(BattleUnit& attacker, BattleUnit& unit) : exchange(attacker, unit) {}

    Exchange exchange;
    DamageResult result;
  };
  // Made where it is returned: the two snapshots of the exchange are not copied.
  std::optional<Worked> work(BattleUnit& attacker, BattleUnit& unit) {
    std::optional<Worked> worked;
    if (damage_type == DAMAGE_NONE) return worked;
    worked.emplace(attacker, unit);
    worked->result = calculateDamage(worked->exchange);
    return worked;
  }
  Hit shownHit(const Worked& worked) { return hitFor(worked.exchange, worked.result); }
};

// A heal that may also mend the caster, and that a passive may strengthen.
class HealOthersAndSelf final : public RowHeal {
  using RowHeal::RowHeal;

  double extraDamage(double amount, const Exchange&) override { return amount + amount * modifiers().extra_heal_ratio; }

  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams&) override {
    std::optional<Worked> worked = work(attacker, unit);
    if (!worked) return std::nullopt;
    Hit hit = hitFor(worked->exchange, worked->result);
    unit.takeDamage(hit);
    if (modifiers().heal_self_ratio > 0 && &unit != &caster()) {
      hit.value *= modifiers().heal_self_ratio;
      caster().takeDamage(hit);
    }
    return worked->result.damage;
  }
};

// Heals twice as much on a unit below the threshold.
class HealTeammateSkill final : public RowHeal {
  using RowHeal::RowHeal;

  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams&) override {
    std::optional<Worked> worked = work(attacker, unit);
    if (!worked) return std::nullopt;
    if (unit.health.hp() < unit.health.originLimit() * percent(data().arg2)) worked->result.damage *= 2;
    unit.takeDamage(shownHit(*worked));
    return worked->result.damage;
  }
};

// Once a passive arms it, its heals go past the limit, up to a share above the unit's first limit.
class HealWithHpLimitBreak final : public RowHeal {
  using RowHeal::RowHeal;

  std::optional<double> doTakeDamage(BattleUnit& attacker, BattleUnit& unit, const ExtraParams&) override {
    std::optional<Worked> worked = work(attacker, unit);
    if (!worked) return std::nullopt;
    if (!modifiers().hp_limit_break_active) {
      unit.takeDamage(shownHit(*worked));
    } else {
      const double cap = unit.health.originLimit() * (1 + percent(data().arg2));
      unit.addHpWithLimitBreak(worked->result.damage, DAMAGE_TYPE_HEAL, &attacker, cap);
    }
    return worked->result.damage;
  }
};

// Its caster grows by a share of its first limit for every living hero of its camp that is of the first mate kind.
class AddHpByMen final : public Skill {
  using Skill::Skill;
  static constexpr int MEN = 1;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    const int men = countHeroes(engine(), camp, [](const BattleUnit& hero) { return hero.mate == MEN; });
    caster().addHpWithLimitBreak(men * percent(data().arg2) * caster().health.originLimit(), DAMAGE_TYPE_HEAL);
    return affected;
  }
};

// A critical skill hit on the caster gives it back a share of that hit first.
class CritAndHeal final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_CRIT_HURT, [this](BattleUnit& unit, double value) {
      if (&unit == &caster()) caster().addHp(value * percent(data().arg2), DAMAGE_TYPE_HEAL);
    });
  }
};

// Below half its first limit, the caster mends by a share of its attack; the target gets nothing.
class HalfHpAttackWithHealSkill final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    if (!caster().isAlive() || caster().health.hp() >= caster().health.originLimit() / 2) return false;
    caster().addHp(caster().base_property.ad * percent(data().arg2), DAMAGE_TYPE_HEAL);
    return true;
  }
};

// When a friend dies in reach, a mote of its life flies to the caster and heals it. It is no cast.
class HealWhenFriendDie final : public Skill {
  using Skill::Skill;

  bool triggerSkill() override {
    BattleUnit* dead = trigger_source ? trigger_source->unit : nullptr;
    if (!caster().isAlive() || !dead) return false;
    if (utils::round(utils::vectorDistanceSq(caster().phys_position, dead->phys_position)) > max_range_sq) return false;
    const LaunchPoint from{dead->getCenterPosition(), dead->phys_position, dead->getMirrorCenterPosition()};
    units().addProjectile(units().makeShot<TrackProjectile>(*this, Aim{.target = &caster(), .from = from}));
    return true;
  }
};

// Heals the caster whenever a hero of its camp and of one race arrives; a passive adds a buff for good. Only a trigger
// that hears the units put on the field hears arrivals: the other kinds name a unit too, a dead one or an attacker.
class HealWhenUnitCome final : public Skill {
  using Skill::Skill;

  bool readsEveryEvent() const override { return true; }
  void readygo(const TriggerSource& source) override {
    if (BattleUnit* unit = source.unit; unit && hearsArrivals() && isArrivalOfKin(*unit)) {
      caster().takeDamage({.value = percent(data().arg3) * caster().health.originLimit(), .type = DAMAGE_TYPE_HEAL});
      if (modifiers().heal_with_buff_id > 0) caster().createBuff(modifiers().heal_with_buff_id, FOREVER);
    }
    Skill::readygo(source);
  }
  bool hearsArrivals() const {
    return trigger_type == SKL_TRIGGER_STAGE || trigger_type == SKL_TRIGGER_FRIEND_STAGE ||
           trigger_type == SKL_TRIGGER_PLAYER_STAGE;
  }
  bool isArrivalOfKin(const BattleUnit& unit) const {
    return caster().isAlive() && unit.camp == camp && &unit != &caster() && unit.isHero() &&
           unit.race == data().arg2.integer();
  }
};

// Heals with a chance to double, better for each melee hero of the player's side, whoever casts it.
class JxydnHealSkill final : public Skill {
  using Skill::Skill;

  bool triggerSkill() override {
    const bool cast = Skill::triggerSkill();
    skill_crit_ = false;
    if (cast) {
      const int melee =
          countHeroes(engine(), CAMP_PLAYER, [](const BattleUnit& hero) { return hero.attack_range < SHOOTER_REACH; });
      skill_crit_ = random().isHit(data().arg2.number() + data().arg3.number() * melee);
    }
    return cast;
  }
  double extraDamage(double amount, const Exchange&) override { return skill_crit_ ? amount * 2 : amount; }
  void setProjectileParams(ExtraParams& params) override {
    if (skill_crit_) params.chain_effect = "jxydn_crit_chain_effect";
  }

  bool skill_crit_ = false;
};

constexpr std::array CLASSES{
    skillClass<AddHpByMen>("AddHpByMen"),
    skillClass<CritAndHeal>("CritAndHeal"),
    skillClass<HalfHpAttackWithHealSkill>("HalfHpAttackWithHealSkill"),
    skillClass<HealOthersAndSelf>("HealOthersAndSelf"),
    skillClass<HealTeammateSkill>("HealTeammateSkill"),
    skillClass<HealWhenFriendDie>("HealWhenFriendDie"),
    skillClass<HealWhenUnitCome>("HealWhenUnitCome"),
    skillClass<HealWithHpLimitBreak>("HealWithHpLimitBreak"),
    skillClass<JxydnHealSkill>("JxydnHealSkill"),
};

}  // namespace

std::span<const SkillClass> skills::heals() { return CLASSES; }

}  // namespace tarvo
