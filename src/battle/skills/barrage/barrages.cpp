// Attacks that go on after their attack frame: salvo after salvo, or one target after another.
#include "battle/skill/skill_kit.h"
#include "battle/skills/barrage/one_by_one.h"

namespace tarvo {
namespace {

// The first attack frame arms the barrage; the groups then go out on a clock of their own, each at fresh targets.
class Barrage : public Skill {
 public:
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    armed_ = false;
  }

  void update(double dt) override {
    if (armed_) advanceBarrage(dt);
    Skill::update(dt);
  }
  bool updatesWhenIdle() const override { return armed_; }

 protected:
  void onAttackFrame() override { armed_ ? Skill::onAttackFrame() : arm(); }

  virtual void arm() {
    armed_ = true;
    setUpdateWhenIdle(true);
    groups_.start(FIRST_GROUP_DELAY, groupInterval(), std::max(0, groupCount()));
  }
  virtual void advanceBarrage(double dt) {
    if (groups_.tick(dt)) fireGroup();
    if (armed_ && !groups_.running()) endBarrage();
  }
  virtual void fireGroup() {
    selectTarget();
    launchGroup();
  }
  void launchGroup() {
    pickRandomTarget();
    Skill::onAttackFrame();
  }
  virtual void endBarrage() { armed_ = false; }
  // A barrage under way fires its full count again from the next group on.
  void recount() {
    if (armed_) groups_.restartCount(std::max(0, groupCount()));
  }

 private:
  static constexpr double FIRST_GROUP_DELAY = 0.5;

  virtual int groupCount() const = 0;
  virtual double groupInterval() const = 0;

  bool armed_ = false;
  Repeater groups_;
};

// May buff its caster for the barrage, and ends the cast with the last group.
class ManyMissiles : public Barrage {
 public:
  using Barrage::Barrage;

 private:
  void arm() override {
    Barrage::arm();
    if (!data().arg4.empty()) caster().createBuff(buffId(), buffTime());
  }
  void endBarrage() override {
    Barrage::endBarrage();
    finish();
  }

  int groupCount() const override { return data().arg2.integer(); }
  double groupInterval() const override { return milliseconds(data().arg3); }
  int buffId() const { return data().arg4.integer(); }
  double buffTime() const { return milliseconds(data().arg5); }
};

// Sacrificed summons buy more groups. The groups share the damage, and each adds a bonus to the whole.
class ManyMissilesBaseonSummons final : public Barrage {
  using Barrage::Barrage;

  bool triggerSkill() override {
    group_count_ = std::max(1, modifiers().summon_count / summonsPerGroup());
    recount();
    return Barrage::triggerSkill();
  }
  double extraDamage(double damage, const Exchange&) override {
    return utils::round(damage * (1 + group_count_ * bonusPerGroup()) / group_count_);
  }

  int groupCount() const override { return group_count_; }
  double groupInterval() const override { return milliseconds(data().arg2); }
  int summonsPerGroup() const { return std::max(1, data().arg3.integer()); }
  double bonusPerGroup() const { return percent(data().arg4); }

  int group_count_ = 1;
};

// An overloaded robot's stream of fire. It turns with its targets and never outlasts its cast.
class RobotFireSkill final : public ManyMissiles {
  using ManyMissiles::ManyMissiles;

  static constexpr int MISSILE_SKILL_ID = 600;

  void triggerSkillExtra() override { missiles_.start(missileInterval() / 2, missileInterval()); }

  void advanceBarrage(double dt) override {
    if (missileInterval() > 0 && missiles_.tick(dt)) fireMissile();
    ManyMissiles::advanceBarrage(dt);
  }

  void fireMissile() {
    Skill* missile = ownSkill(MISSILE_SKILL_ID);
    if (!missile) return;
    missile->selectTarget();
    missile->triggerSkill();
  }

  void fireGroup() override {
    selectTarget();
    const Direction facing = caster().direction;
    checkDirection();
    if (casting() && caster().direction != facing) startPhase(1);
    target ? launchGroup() : finish();
  }

  EffectId playLaunchEffect(std::optional<Direction> direction) override {
    removeEffect(flame_);
    if (info().launch_effect.empty()) return NO_EFFECT;
    return flame_ = engine().observer().playEffect(
               {.name = info().launch_effect, .unit = &caster(), .direction = direction, .follows = true});
  }

  double extraDamage(double damage, const Exchange&) override {
    return damage * (1 + caster().offence.overload_extra_damage_ratio);
  }

  void finish() override {
    Skill::finish();
    Barrage::endBarrage();
    removeEffect(flame_);
  }

  double missileInterval() const { return caster().offence.ult_skill_bullets_interval; }

  Repeater missiles_;
  EffectId flame_ = NO_EFFECT;
};

// Burns the robot's energy off; until it is gone the robot does nothing but fire.
class RobotOverloadSkill final : public Skill {
  using Skill::Skill;

  static constexpr int FIRE_SKILL_ID = 599;
  static constexpr double DRAIN_INTERVAL = 0.25;
  static constexpr double FULL_ENERGY = 100;

  void initialize() override {
    Skill::initialize();
    dont_cleanup_energy = true;
  }

  CastCheck canCastWithTarget(const CastQuery& query) override {
    const CastCheck check = Skill::canCastWithTarget(query);
    return check && caster().gauges.overloaded() ? CastCheck::badCondition("CAST_NO_REQUIRE") : check;
  }

  // Counts as no cast at all, so that the behaviour tree goes on at once to the fire that is now locked in.
  bool triggerSkill() override {
    if (!Skill::triggerSkill()) return false;
    caster().gauges.setOverloaded(true);
    caster().lock_skill = ownSkill(FIRE_SKILL_ID);
    caster().createBuff(BUFF_OVERLOAD, FOREVER);
    drain_.start(DRAIN_INTERVAL, DRAIN_INTERVAL);
    setUpdateWhenIdle(true);
    return false;
  }

  void update(double dt) override {
    Skill::update(dt);
    if (!caster().gauges.overloaded()) return;
    if (caster().gauges.energy() < 0) return endOverload();
    if (!drain_.tick(dt)) return;
    caster().gauges.chargeEnergy(-(drainStep() * (1 + caster().offence.overload_extra_energy_ratio)));
    caster().cue(UnitCue::ENERGY_CHANGED);
  }
  // Only this skill overloads its caster.
  bool updatesWhenIdle() const override { return caster().gauges.overloaded(); }

  void endOverload() {
    caster().removeBuffById(BUFF_OVERLOAD);
    caster().gauges.setOverloaded(false);
    if (Skill* fire = skillOf(std::exchange(caster().lock_skill, nullptr))) fire->finish();
  }

  double drainStep() const { return DRAIN_INTERVAL * FULL_ENERGY / std::max(DRAIN_INTERVAL, secondsPerBar()); }
  double secondsPerBar() const { return data().arg2.number(); }

  Repeater drain_;
};

// From its attack frame on, launches at one target after another.
class AddProjectileAlternately : public Skill {
 public:
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    active_ = false;
  }

  void update(double dt) override {
    Skill::update(dt);
    if (!active_) return;
    if (launched_ == alternate_targets_.size()) {
      active_ = false;
      onLastLaunched();
    } else if (clock_.tick(dt)) {
      aimAt(alternate_targets_[launched_++]);
      execAlternately(static_cast<int>(launched_));
    }
  }
  bool updatesWhenIdle() const override { return active_; }

 protected:
  void onAttackFrame() override {
    alternate_targets_.assign(target_list.begin(), target_list.end());
    launched_ = 0;
    active_ = true;
    setUpdateWhenIdle(true);
    clock_.start(0, interval());
    aimAt(nullptr);
  }

  // `index` counts from 1.
  virtual void execAlternately(int /*index*/) { addProjectiles(); }
  virtual void onLastLaunched() {}
  bool active() const { return active_; }

 private:
  double interval() const { return milliseconds(data().arg2); }

  UnitList alternate_targets_;
  std::size_t launched_ = 0;
  bool active_ = false;
  Repeater clock_;
};

// Strikes each target in turn, from alternate sides. Nothing ends the cast before the last strike.
class AlphaStrike final : public AddProjectileAlternately {
  using AddProjectileAlternately::AddProjectileAlternately;

  void onAttackFrame() override {
    AddProjectileAlternately::onAttackFrame();
    events().fireEvent(EVENT_QTE_CANCEL, caster());
  }

  void execAlternately(int index) override {
    const bool even = index % 2 == 0;
    const Direction side = camp == CAMP_PLAYER ? (even ? DOWN_RIGHT : UP_RIGHT) : (even ? UP_LEFT : DOWN_LEFT);
    showEffect("js_alpha_strike_effect", *target, side);
    addProjectiles();
  }

  void onLastLaunched() override { finish(); }

  void finish() override {
    if (active()) return;
    Skill::finish();
    events().fireEvent(EVENT_QTE_START, caster());
  }
};

constexpr std::array CLASSES{
    skillClass<AddProjectileAlternately>("AddProjectileAlternately"),   skillClass<AlphaStrike>("AlphaStrike"),
    skillClass<AttackTargetOneByOne>("AttackTargetOneByOne"),           skillClass<ManyMissiles>("ManyMissiles"),
    skillClass<ManyMissilesBaseonSummons>("ManyMissilesBaseonSummons"), skillClass<RobotFireSkill>("RobotFireSkill"),
    narrowingSkillClass<RobotOverloadSkill>("RobotOverloadSkill"),
};

}  // namespace

std::span<const SkillClass> skills::barrages() { return CLASSES; }

}  // namespace tarvo
