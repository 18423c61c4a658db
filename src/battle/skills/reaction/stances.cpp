// Skills that switch the normal attack, or that act on their own caster.
#include "battle/skill/skill_kit.h"

namespace tarvo {
namespace {

// The normal attack depends on the health left: above 60 per cent, above 40, or less. The band is read as the skill is
// made too, since a trial's hero enters with the health that its last fight left it, set without a change of health.
// The attack in use is the one of slot 1 only at the start: the open flags outlast a new life, so that after one the
// attack that was left open is the one in use.
class DifferentAttackBaseonHp final : public Skill {
  using Skill::Skill;

  void initTriggerEvent() override {
    Skill::initTriggerEvent();
    listenAbout(EVENT_UNIT_HP_DOWN, EventSubject::Role::UNIT, [this](BattleUnit& unit) { setDifferentAttack(unit); });
    const Skill* attack = skillOf(caster().getSkillByIndex(1));
    if (current_normal_atk_id_ == 0 && attack) current_normal_atk_id_ = attack->id();
    setDifferentAttack(caster());
  }
  void setDifferentAttack(const BattleUnit& unit) {
    if (&unit != &caster()) return;
    const double full = unit.health.originLimit();
    const int wanted = (unit.health.hp() > 0.6 * full   ? data().arg2
                        : unit.health.hp() > 0.4 * full ? data().arg3
                                                        : data().arg4)
                           .integer();
    if (wanted != current_normal_atk_id_) setNormalAttack(wanted);
  }
  void setNormalAttack(int skill_id) {
    if (!ownSkill(skill_id)) return;
    for (SkillSlot* slot : caster().skill_list) {
      if (slot->is_normalattack) skillOf(slot)->opened = slot->id() == skill_id;
    }
    current_normal_atk_id_ = skill_id;
  }

  int current_normal_atk_id_ = 0;
};

class ReplaceNormalAttackSkill1 final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    if (ownSkill(data().arg2.integer())) skillOf(caster().getSkillByIndex(1))->opened = false;
    return affected;
  }
};

// Plays one of two actions at random, each with a launch effect of its own.
class SwitchAttackAction final : public Skill {
  using Skill::Skill;

  void onCreated() override {
    if (const int extra = data().arg2.integer()) caster().extra_skills.push_back(extra);
    for (const Arg* action : {&data().arg3, &data().arg4}) {
      if (!action->empty()) candidate_actions_.push_back(action->text());
    }
  }
  void startPhase(int phase_idx, std::string_view) override {
    const int count = static_cast<int>(candidate_actions_.size());
    if (count > 0) rand_act_ = candidate_actions_[engine().randomSequence().mRandom(1, count) - 1];
    Skill::startPhase(phase_idx, rand_act_);
  }
  EffectId playLaunchEffect(std::optional<Direction>) override {
    if (rand_act_.empty()) return NO_EFFECT;
    return showLaunchEffect(fmt::format("{}_{}_effect", caster().res_name, rand_act_), std::nullopt);
  }

  std::vector<std::string_view> candidate_actions_;
  std::string_view rand_act_;
};

// Whoever it reaches, the caster takes the effect in their place.
class TakeEffectOnCaster final : public Skill {
  using Skill::Skill;

  bool takeEffectOn(BattleUnit&, const Delivery&) override {
    Skill::takeEffectOn(caster());
    return false;
  }
};

class HurtSelfSkill final : public Skill {
  using Skill::Skill;

  void takeEffectAt(std::optional<Vec2>, const Delivery&) override {
    caster().health.halve();
    caster().cue(UnitCue::HP_CHANGED);
  }
};

class InvisibleShoot final : public Skill {
  using Skill::Skill;

  void triggerSkillExtra() override { caster().createBuff(BUFF_VANISH, 1); }
};

// The figure stays hidden while the unit deploys, so that its entrance can be this skill's action.
class ExecBornAction final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    caster().born_invisible = true;
  }
  bool triggerSkill() override {
    const bool cast = Skill::triggerSkill();
    showFigure();
    return cast;
  }
  void update(double dt) override {
    Skill::update(dt);
    showFigure();
  }
  void showFigure() {
    if (std::exchange(caster().born_invisible, false)) cueFigure(caster(), FigureCue::SHOW);
  }
};

class ShowUIEffect final : public Skill {
  using Skill::Skill;

  EffectId playLaunchEffect(std::optional<Direction>) override {
    if (info().launch_effect.empty()) return NO_EFFECT;
    return engine().observer().playEffect({.name = info().launch_effect, .on_screen = true});
  }
};

// A channel that pulses: first after a second, then at its interval, until its time is up.
class ContinuousSkill final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    action_loop = true;
    channel_.stop();
  }
  bool triggerSkill() override {
    if (!Skill::triggerSkill()) return false;
    channel_.start(milliseconds(data().arg2));
    pulses_.start(1, milliseconds(data().arg3));
    return true;
  }
  // Between channels the base counts the cooldown down.
  void update(double dt) override {
    if (!channel_.running()) return Skill::update(dt);
    if (channel_.tick(dt)) return finish();
    if (!pulses_.tick(dt)) return;
    selectTarget();
    pickRandomTarget();
    onAttackFrame();
  }
  EffectId playLaunchEffect(std::optional<Direction> direction) override {
    return continues_effect_ = Skill::playLaunchEffect(direction);
  }
  void finish() override {
    Skill::finish();
    removeEffect(continues_effect_);
    channel_.stop();
  }
  CallFan extraCallDegreeScaleAndDistance(CallFan) const override {
    constexpr CallFan BY_PULSE[] = {{1, 150}, {1.2, 160}, {0.8, 180}, {1.5, 160}};
    return attack_counter >= 1 && attack_counter <= std::ssize(BY_PULSE) ? BY_PULSE[attack_counter - 1]
                                                                         : CallFan{1, 180};
  }

  Countdown channel_;
  Repeater pulses_;
  EffectId continues_effect_ = NO_EFFECT;
};

constexpr std::array CLASSES{
    skillClass<ContinuousSkill>("ContinuousSkill"),
    skillClass<DifferentAttackBaseonHp>("DifferentAttackBaseonHp"),
    skillClass<ExecBornAction>("ExecBornAction"),
    skillClass<HurtSelfSkill>("HurtSelfSkill"),
    skillClass<InvisibleShoot>("InvisibleShoot"),
    skillClass<ReplaceNormalAttackSkill1>("ReplaceNormalAttackSkill1"),
    skillClass<ShowUIEffect>("ShowUIEffect"),
    skillClass<SwitchAttackAction>("SwitchAttackAction"),
    skillClass<TakeEffectOnCaster>("TakeEffectOnCaster"),
};

}  // namespace

std::span<const SkillClass> skills::stances() { return CLASSES; }

}  // namespace tarvo
