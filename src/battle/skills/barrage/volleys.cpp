// Attacks that change what one attack frame launches, or what comes with it.
#include <fmt/format.h>

#include "battle/projectile/anim_projectile.h"
#include "battle/skill/skill_kit.h"
#include "config/table_lookups.h"
#include "config/tables/hero_data_config.h"

namespace tarvo {
namespace {

// The first attack frame of a cast launches four rounds, from points that fan out.
class OneShotManyBullets final : public Skill {
  using Skill::Skill;

  struct Muzzle {
    double degrees;
    double distance;  // times the row's shift
  };
  static constexpr auto OFFSETS = std::to_array<Muzzle>({{0, 1}, {-10, 3}, {10, 4}, {12, 5}});

  bool triggerSkill() override {
    bullet_ = 0;
    return Skill::triggerSkill();
  }

  void addProjectiles() override {
    for (; bullet_ < OFFSETS.size(); ++bullet_) Skill::addProjectiles();
  }

  // Shots may still ask once all four are out.
  LaunchPoint launchPoint() const override {
    const Muzzle& muzzle = OFFSETS[std::min(bullet_, OFFSETS.size() - 1)];
    const std::vector<double>& lift = info().shift_xy;
    return shiftedLaunchPoint(lift.size() >= 2 ? Vec2{lift[0], lift[1]} : Vec2{}, launchScale() * muzzle.distance,
                              muzzle.degrees);
  }

  std::size_t bullet_ = 0;
};

// One attack event, which the animation leaves off, plays against a target in either of two states; "all" stands for
// any target. Once a cast has switched it on, the end of that cast switches it off.
class DoubleHitSkill : public Skill {
 public:
  using Skill::Skill;

  bool triggerSkill() override {
    const bool started = Skill::triggerSkill();
    if (started && casting() && target && invitesExtraHit(*target)) switchExtraHit(true);
    return started;
  }

  void finish() override {
    Skill::finish();
    if (std::exchange(double_hit_active_, false)) switchExtraHit(false);
  }

 private:
  void switchExtraHit(bool on) {
    double_hit_active_ = on;
    setSkillEventUnactive(phaseNumber(), eventNumber(), !on);
  }

  bool invitesExtraHit(const BattleUnit& unit) const {
    const auto is_under = [&unit](const Arg& name) {
      const std::optional<ControlEffect> effect = controlEffectByName(name.text());
      return effect && unit.has(*effect);
    };
    return data().arg4 == "all" || is_under(data().arg4) || is_under(data().arg5);
  }

  int phaseNumber() const { return data().arg2.integer(); }
  int eventNumber() const { return data().arg3.integer(); }

  bool double_hit_active_ = false;
};

// Only the first arrow of a cast hits in full.
class SplitArrow final : public DoubleHitSkill {
  using DoubleHitSkill::DoubleHitSkill;

  static constexpr double FURTHER_ARROW_RATIO = 0.4;

  bool triggerSkill() override {
    first_arrow_ = true;
    return DoubleHitSkill::triggerSkill();
  }

  void setProjectileParams(ExtraParams& params) override {
    if (!std::exchange(first_arrow_, false)) params.extra_damage_ratio = FURTHER_ARROW_RATIO;
  }

  bool first_arrow_ = true;
};

// Avenges every friendly hero, and harder one that had a death skill.
class LichDarkArrow final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listen(EVENT_UNIT_DEAD, [this](BattleUnit& dead) { deathWhisperAction(dead); });
  }

  void deathWhisperAction(const BattleUnit& dead) {
    const bool counts = &dead != &caster() && dead.camp == caster().camp && isUnitHero(dead);
    dead_triggered_ = counts && dead.hasDeathWhisper();
    if (counts) castOrQueue();
  }

  void setProjectileParams(ExtraParams& params) override {
    if (dead_triggered_) params.extra_damage_ratio = whisperRatio();
  }

  double whisperRatio() const { return percent(data().arg2); }

  bool dead_triggered_ = false;
};

// A sword that grows with the stacks of a buff. A passive can add lesser swords, one for each friendly protoss.
class DamageBaseonBuffLevel final : public Skill {
  using Skill::Skill;

  static constexpr int MOST_EXTRA_SWORDS = 2;
  static constexpr double GUARD_TIME = 1.5;
  static constexpr double STACK_TIME = 10;

  bool triggerSkill() override {
    const bool started = Skill::triggerSkill();
    if (started) caster().createBuff(BUFF_SWORD_GUARD, GUARD_TIME);
    giveBuff(caster(), BUFF_SWORD_STACKS, STACK_TIME);
    return started;
  }

  void onAttackFrame() override {
    Skill::onAttackFrame();
    if (modifiers().extra_target_damage_ratio) throwExtraSwords(*modifiers().extra_target_damage_ratio);
  }

  void throwExtraSwords(double damage_ratio) {
    const int kin = countHeroes(engine(), caster().camp, [this](const BattleUnit& hero) {
      return &hero != &caster() && hero.info->race == RACE_PROTOSS;
    });
    UnitList others = units().getAliveUnits(targetCamp());
    std::erase_if(others, [this](const BattleUnit* unit) { return unit == target || unit->isBase(); });
    for (int thrown = 0; thrown < std::min(kin, MOST_EXTRA_SWORDS) && !others.empty(); ++thrown) {
      auto sword = units().makeShot<AnimProjectile>(*this, *takeRandom(random(), others));
      sword->extra_params = {.tile_resource = "dts_extra_sword_effect", .extra_damage_ratio = damage_ratio};
      units().addProjectile(std::move(sword));
    }
  }

  void setProjectileParams(ExtraParams& params) override { params.tile_resource = sword_art_[stacks() - 1]; }

  double extraDamage(double damage, const Exchange&) override {
    return damage + damage * bonusPerStack() * (stacks() - 1);
  }

  int stacks() const {
    const BuffBase* buff = buffOf(caster().getBuffById(countedBuffId()));
    return buff ? std::clamp(buff->buff_overlay, 1, mostStacks()) : 1;
  }

  std::vector<std::string> nameSwordArt() const {
    std::vector<std::string> names;
    for (int count = 1; count <= mostStacks(); ++count) names.push_back(fmt::format("dts_sword{}_effect", count));
    return names;
  }

  int countedBuffId() const { return data().arg2.integer(); }
  double bonusPerStack() const { return tenThousandths(data().arg3); }
  int mostStacks() const { return std::max(1, data().arg4.integer()); }

  const std::vector<std::string> sword_art_ = nameSwordArt();
};

// Launches at the caster itself, and heals it by a share of the skill's damage.
class AnimSelfProjectileAndHeal final : public Skill {
  using Skill::Skill;

  void onAttackFrame() override {
    aimAt(&caster());
    Skill::onAttackFrame();
    const Exchange self(caster(), caster());
    caster().takeDamage({.value = calcSkillDamage(self) * healShare(),
                         .type = DAMAGE_TYPE_HEAL,
                         .attacker = &caster(),
                         .attacker_property = &self.attacker_property,
                         .skill = this});
  }

  double healShare() const { return percent(data().arg2); }
};

// Each blow makes the caster invulnerable for a time; for a negative time, until the cast ends.
class MultipleAttackSkill final : public Skill {
  using Skill::Skill;

  void onAttackFrame() override {
    Skill::onAttackFrame();
    if (guardTime() >= 0) {
      caster().createBuff(BUFF_FLURRY_GUARD, guardTime());
    } else if (casting()) {
      invulnerable_.give(caster(), BUFF_FLURRY_GUARD);
    }
  }

  void finish() override {
    Skill::finish();
    invulnerable_.release();
  }

  double guardTime() const { return milliseconds(data().arg2); }

  HeldBuff invulnerable_;
};

// Calls a mirror image of each target to the caster's side.
class DoubleMirrorSkill final : public Skill {
  using Skill::Skill;

  static constexpr double SPREAD_DEGREES = 30;
  static constexpr Vec2 EFFECT_OFFSET{0, -10};

  void onAttackFrame() override {
    degree_offset_ = target_list.size() > 1 ? -SPREAD_DEGREES : 0;
    Skill::onAttackFrame();
  }

  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && unit.res_name != caster().res_name && !unit.has(ControlEffect::BUILDING);
  }

  bool takeEffectOn(BattleUnit& unit, const Delivery&) override {
    const HeroDataRow* hero = HeroDataConfig::getDataByUnit(engine().config(), unit.data->unit_id);
    if (!unit.isAlive() || !hero) return false;
    const double strength = modifiers().mirror_extra_ratio;
    for (BattleUnit* image :
         call({.list = {CALL_TYPE_BY_ID, hero->hero_id, 1}, .ratio = strength, .degree_offset = degree_offset_})) {
      image->createBuff(strength == 1 ? BUFF_MIRROR_IMAGE : BUFF_GREATER_MIRROR_IMAGE, FOREVER);
      showEffectAt(info().impact_effect, image->position + EFFECT_OFFSET);
    }
    degree_offset_ = std::abs(degree_offset_);
    return true;
  }

  double degree_offset_ = 0;  // of the next image: the first goes to one side, the rest to the other
};

constexpr std::array CLASSES{
    skillClass<AnimSelfProjectileAndHeal>("AnimSelfProjectileAndHeal"),
    skillClass<DamageBaseonBuffLevel>("DamageBaseonBuffLevel"),
    skillClass<DoubleHitSkill>("DoubleHitSkill"),
    skillClass<DoubleMirrorSkill>("DoubleMirrorSkill"),
    skillClass<LichDarkArrow>("LichDarkArrow"),
    skillClass<MultipleAttackSkill>("MultipleAttackSkill"),
    skillClass<OneShotManyBullets>("OneShotManyBullets"),
    skillClass<SplitArrow>("SplitArrow"),
};

}  // namespace

std::span<const SkillClass> skills::volleys() { return CLASSES; }

}  // namespace tarvo
