// Skills that fill ultimates, speed a camp's power up or send friends into a fury.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

constexpr double FULL_ENERGY = 100;

// Energy for a heal, as a share of the healed unit's first limit: two decimals, half up.
double energyForHeal(const HealEvent& heal, double per_full_heal) {
  if (heal.source.health.originLimit() <= 0) return 0;
  return utils::round(heal.value * per_full_heal / heal.source.health.originLimit() * 100) / 100;
}

class AddEnergy final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    caster().addEnergy(data().arg2.number());
    return affected;
  }
};

// Heals seen by its heal trigger fill the caster's ultimate; its own heals also mend it a little more.
class AddEnergyByHealValue : public Skill {
 public:
  using Skill::Skill;

 protected:
  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    if (!trigger_source || !trigger_source->unit) return true;
    const HealEvent heal{*trigger_source->unit, trigger_source->attacker, trigger_source->value};
    caster().addEnergy(energyForHeal(heal, data().arg2.number()));
    afterEnergy(heal);
    return true;
  }
  virtual void afterEnergy(const HealEvent&) {}
};

class AddEnergyAndHealSelf final : public AddEnergyByHealValue {
  using AddEnergyByHealValue::AddEnergyByHealValue;

  void afterEnergy(const HealEvent& heal) override {
    if (&heal.source == &caster())
      caster().addHp(heal.value * tenThousandths(data().arg3), DAMAGE_TYPE_HEAL, &caster());
  }
};

// More energy for a hero than for anything else.
class AddEnergyBaseonSource final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    if (!unit.is_summoned) caster().addEnergy((isUnitHero(unit) ? data().arg2 : data().arg3).number());
    return affected;
  }
};

// Energy for the target and for the caster; a robot that is burning its energy off is left alone.
class AddEnergyToTargetAndSelf final : public Skill {
  using Skill::Skill;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    CastCheck check = Skill::canCastWithTarget(query);
    if (check && target && target->gauges.overloaded()) return CastCheck::badCondition("CAST_NO_REQUIRE");
    return check;
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    unit.addEnergy(data().arg2.number());
    caster().addEnergy(data().arg3.number());
    return affected;
  }
};

// Each cast charges a second form; once full, the skill that transforms is queued.
class AddTransformEnergy final : public Skill {
  using Skill::Skill;

  bool triggerSkill() override {
    Skill::triggerSkill();
    caster().gauges.chargeEnergy(data().arg2.number());
    const int transform_id = data().arg3.integer();
    if (caster().gauges.energy() >= FULL_ENERGY && transform_id != 0) {
      if (Skill* transform = ownSkill(transform_id)) caster().addSkillToQueue(transform);
      caster().gauges.spendEnergy();
    }
    return true;
  }
};

// Speeds up the power of the caster's camp for a while, counted from the skill's making.
class EnergyActive final : public Skill {
  using Skill::Skill;

  // The window opens with each cast.
  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    acc_time_ = data().arg2.number();
    const double per_level = data().arg4.number() * (caster().data->level - 1);
    engine().getDeckData(camp).setPowerAccelerate(1 + (data().arg3.number() + per_level) / 100);
    acc_active_ = true;
    if (camp == CAMP_PLAYER) events().fireEvent(EVENT_ENERGY_ACTIVE, static_cast<Skill&>(*this));
    return true;
  }
  void update(double dt) override {
    Skill::update(dt);
    acc_time_ -= dt;
    if (acc_active_ && acc_time_ < 0) stop();
  }
  // A dead caster no longer counts the time down, so the camp would stay fast for good.
  void onRemoved() override {
    if (acc_active_) stop();
    Skill::onRemoved();
  }
  void stop() {
    engine().getDeckData(camp).setPowerAccelerate(1);
    acc_active_ = false;
    events().fireEvent(EVENT_ENERGY_UNACTIVE, static_cast<Skill&>(*this));
  }

  double acc_time_ = 0;
  bool acc_active_ = false;
};

// Sends every friend in the area into a fury, orcs into a fiercer one. Once in four seconds at most.
class FuryAllFriends final : public Skill {
  using Skill::Skill;
  static constexpr double INTERVAL = 4;

  void initialize() override {
    Skill::initialize();
    gate_ = {};
  }
  void update(double dt) override {
    Skill::update(dt);
    gate_.tick(dt);
  }
  bool updatesWhenIdle() const override { return !gate_.open(); }
  bool triggerSkill() override {
    if (!gate_.open()) return false;
    gate_.close(INTERVAL);
    setUpdateWhenIdle(true);
    return Skill::triggerSkill();
  }
  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    const BattleUnit* source = trigger_source ? trigger_source->unit : nullptr;
    const double seconds =
        milliseconds(data().arg2) + (source && source->race == RACE_ORC ? modifiers().extra_fury_time : 0);
    if (unit.isAlive()) unit.createBuff(unit.race == RACE_ORC ? BUFF_ORC_FURY : BUFF_FURY, seconds);
    return affected;
  }

  Gate gate_;
};

constexpr std::array CLASSES{
    skillClass<AddEnergy>("AddEnergy"),
    instantSkillClass<AddEnergyAndHealSelf>("AddEnergyAndHealSelf"),
    skillClass<AddEnergyBaseonSource>("AddEnergyBaseonSource"),
    instantSkillClass<AddEnergyByHealValue>("AddEnergyByHealValue"),
    narrowingSkillClass<AddEnergyToTargetAndSelf>("AddEnergyToTargetAndSelf"),
    skillClass<AddTransformEnergy>("AddTransformEnergy"),
    skillClass<EnergyActive>("EnergyActive"),
    skillClass<FuryAllFriends>("FuryAllFriends"),
};

}  // namespace

std::span<const SkillClass> skills::energy() { return CLASSES; }

}  // namespace tarvo
