// Skills by which the caster grows stronger for the rest of the battle, mostly at another's cost.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// Each hit lays one lasting buff on the victim and another on the caster, `arg4` + 1 times in the battle, however
// often the caster comes back to life.
class StealPropertyFromTarget final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    Skill::takeEffectOn(unit, delivery);
    if (!unit.isAlive() || unit.buff_effects.hasAny(ControlEffect::INVULNERABLE, ControlEffect::BUILDING)) return false;
    if (steal_times_ > stealLimit()) return false;
    const double multiple = modifiers().double_in_sneak && caster().has(ControlEffect::UNTARGETABLE) ? 2 : 1;
    unit.createBuff(lossBuffId(), FOREVER, multiple);
    caster().createBuff(gainBuffId(), FOREVER, multiple);
    ++steal_times_;
    return true;
  }

  int lossBuffId() const { return data().arg2.integer(); }
  int gainBuffId() const { return data().arg3.integer(); }
  int stealLimit() const { return data().arg4.integer(); }

  int steal_times_ = 0;
};

// Moves a point of armour to the caster, and does nothing else.
class SuckArmSkill final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    if (!caster().isAlive() || unit.buff_effects.hasAny(ControlEffect::RESIST_UNARM, ControlEffect::BUILDING)) {
      return false;
    }
    if (caster().extra_arm < mostArmour()) {
      ++caster().extra_arm;
      --unit.extra_arm;
    }
    return true;
  }

  double mostArmour() const { return caster().base_property.ad * data().arg2.number(); }
};

// Each of its first five effects makes the caster stronger, and from the second on changes how its attacks look.
class NightmareStronger final : public Skill {
  using Skill::Skill;

  struct Look {
    std::string_view smoke;
    std::string_view bullet;
  };
  static constexpr auto LEVEL_LOOKS = std::to_array<Look>({{},
                                                           {"my_t1", "my_attack_bullet1"},
                                                           {"my_t2", "my_attack_bullet2"},
                                                           {"my_t3", "my_attack_bullet3"},
                                                           {"my_t4", "my_attack_bullet4"}});

  void initialize() override {
    Skill::initialize();
    editModifiers().buff_limit_count = data().arg2.integer();
    smoke_level_ = 0;
  }

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    if (smoke_level_ == LEVEL_LOOKS.size()) return false;
    caster().createBuff(BUFF_NIGHTMARE_GROWTH, FOREVER);
    const auto [extra_id, extra_time] = modifiers().extra_buff;
    if (extra_id > 0 && unit.camp == caster().camp) caster().createBuff(extra_id, extra_time);
    putOn(LEVEL_LOOKS[smoke_level_++]);
    return affected;
  }

  void putOn(const Look& look) {
    showEffect(look.smoke, caster());
    Skill* attack = skillOf(caster().getSkillByIndex(1));
    if (attack && !look.bullet.empty()) attack->editModifiers().specific_tile_resource = look.bullet;
  }

  std::size_t smoke_level_ = 0;
};

// The caster feeds on every enemy that dies with the spirit fire on it.
class SpiritFireMark final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_UNIT_DEAD_WITH_BUFF, [this](BattleUnit& dead) { strengthen(dead); });
  }

  void strengthen(const BattleUnit& dead) {
    if (dead.camp != caster().getFoeCamp() || !dead.has(Mark::SPIRIT_FIRE)) return;
    caster().createBuff(BUFF_SPIRIT_FIRE_STRENGTH, FOREVER);
  }
};

constexpr std::array CLASSES{
    skillClass<NightmareStronger>("NightmareStronger"),
    skillClass<SpiritFireMark>("SpiritFireMark"),
    skillClass<StealPropertyFromTarget>("StealPropertyFromTarget"),
    skillClass<SuckArmSkill>("SuckArmSkill"),
};

}  // namespace

std::span<const SkillClass> skills::theft_and_growth() { return CLASSES; }

}  // namespace tarvo
