// Strikes for which the caster blinks behind its target, or out of sight.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

constexpr double BLINK_TIME = 0.2;

// Strikes from where it stands, and is behind the target a moment later.
class BlinkAndHurt final : public Skill {
  using Skill::Skill;

  void onAttackFrame() override {
    if (hasLivingTarget()) doBlink();
    Skill::onAttackFrame();
  }

  void doBlink() {
    caster().blinkTo(target, {.no_effect = true, .out_time = BLINK_TIME, .force = true});
    if (!caster().motion.inBlink() || trailEffect().empty()) return;
    engine().observer().playEffect(
        {.name = trailEffect(), .unit = &caster(), .glide_to = caster().blinkPoint(), .glide_time = BLINK_TIME});
  }

  std::string_view trailEffect() const { return data().arg2.text(); }
};

// Each blow shields the caster and carries it behind the target.
class BlinkToTargetWithShield final : public Skill {
  using Skill::Skill;

  static constexpr double GAP = 40;

  void onAttackFrame() override {
    caster().attachShield(DAMAGE_TYPE_REAL, caster().base_property.ad * shieldShare());
    if (hasLivingTarget()) slide(caster(), groundBehind(caster(), *target, GAP), BLINK_TIME);
    Skill::onAttackFrame();
  }

  double shieldShare() const { return percent(data().arg2); }
};

// Darts through the target in each of four phases, invulnerable, and stands for the finishing blow.
class BackForthBlinkAndHurt final : public Skill {
  using Skill::Skill;

  static constexpr int FINISHING_PHASE = 5;
  static constexpr double GAP = 60;
  static constexpr double GUARD_TIME = 2.4;

  bool triggerSkill() override {
    if (!Skill::triggerSkill()) return false;
    invulnerable_.give(caster(), BUFF_SWORD_GUARD, GUARD_TIME);
    return true;
  }

  void startPhase(int phase_idx, std::string_view action) override {
    if (hasLivingTarget()) checkDirection();
    Skill::startPhase(phase_idx, action);
  }

  void onAttackFrame() override {
    if (current_phase_idx < FINISHING_PHASE && hasLivingTarget()) {
      slide(caster(), groundBehind(caster(), *target, GAP), BLINK_TIME);
    }
    Skill::onAttackFrame();
  }

  EffectId playLaunchEffect(std::optional<Direction> direction) override {
    return showLaunchEffect((current_phase_idx == FINISHING_PHASE ? data().arg3 : data().arg2).text(), direction);
  }

  void finish() override {
    Skill::finish();
    invulnerable_.release();
  }

  HeldBuff invulnerable_;
};

// Deals nothing itself: the first phase buffs the caster, the last takes it well behind the target.
class BlinkToTarget final : public Skill {
  using Skill::Skill;

  static constexpr double EXTRA_DISTANCE = 50;

  void onAttackFrame() override {
    if (current_phase_idx == 1) giveBuffs();
    if (current_phase_idx == std::ssize(phase_list) && hasLivingTarget()) doBlink();
  }

  void giveBuffs() {
    const SkillModifiers::TimedBuff own{data().arg2.integer(), milliseconds(data().arg3)};
    for (const auto [id, time] : {own, modifiers().extra_buff1, modifiers().extra_buff2}) {
      if (id > 0) giveBuff(caster(), id, time);
    }
  }

  void doBlink() {
    if (modifiers().shield_life > 0) caster().attachShield(DAMAGE_TYPE_REAL, modifiers().shield_life);
    caster().blinkTo(target, {.out_time = BLINK_TIME,
                              .in_effect = "ylssad_blink_in_effect",
                              .force = true,
                              .extra_distance = EXTRA_DISTANCE});
    if (caster().motion.inBlink()) showEffect("ylssad_blink_out_effect", caster());
  }
};

// Blinks first and casts on landing, for a hit that is always critical.
class BlinkAndCritDamageSkill final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    atk_frame_forbid_reselect_target = true;
  }

  bool triggerSkill() override {
    if (!caster().isAlive() || !target) return false;
    setCooldownLeft(cooldown() * caster().calcAnimTimeFactor(is_normalattack));
    setCasting(true);
    caster().blinkTo(target, {.finish_handler = [this] { doTriggerSkill(); }, .force = true});
    return true;
  }

  void doTriggerSkill() {
    setCasting(false);  // the cast proper may yet be refused
    if (removed) return;
    Skill::triggerSkill();
    if (hasLivingTarget()) playImpactEffect(*target);
  }

  double deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams&) override {
    if (!std::exchange(result.crit, true)) result.damage *= exchange.attacker_property.crit_damage;
    return plainHit(exchange, result);
  }
};

// The figure is hidden for as long as the row's shots last, which do the dancing.
class BlinkAndDance final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    atk_frame_forbid_reselect_target = true;
  }

  bool triggerSkill() override {
    if (!Skill::triggerSkill()) return false;
    hidden_.start(info().tile_duration / 1000.0);
    setUpdateWhenIdle(true);
    cueFigure(caster(), FigureCue::HIDE);
    caster().global_cd = COMMON_GLOBAL_CD + 1;
    return true;
  }

  void update(double dt) override {
    Skill::update(dt);
    if (hidden_.tick(dt)) cueFigure(caster(), FigureCue::SHOW);
  }
  bool updatesWhenIdle() const override { return hidden_.running(); }

  void onRemoved() override {
    Skill::onRemoved();
    if (hidden_.running()) cueFigure(caster(), FigureCue::SHOW);
    hidden_.stop();
  }

  Countdown hidden_;
};

constexpr std::array CLASSES{
    skillClass<BackForthBlinkAndHurt>("BackForthBlinkAndHurt"),
    skillClass<BlinkAndCritDamageSkill>("BlinkAndCritDamageSkill"),
    skillClass<BlinkAndDance>("BlinkAndDance"),
    skillClass<BlinkAndHurt>("BlinkAndHurt"),
    skillClass<BlinkToTarget>("BlinkToTarget"),
    skillClass<BlinkToTargetWithShield>("BlinkToTargetWithShield"),
};

}  // namespace

std::span<const SkillClass> skills::blinks() { return CLASSES; }

}  // namespace tarvo
