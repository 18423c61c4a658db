// Leaps at a target, away from it, and out of the sky.
#include "battle/projectile/anim_projectile.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"

namespace tarvo {
namespace {

struct Retreat {
  Vec2 point;
  double degrees = 0;
};

// Straight away from the threat, or else the first of four turns from that which ends on free ground; or no move.
Retreat findRetreat(const BattleUnit& unit, const BattleUnit& threat, double distance) {
  constexpr int TRIES = 5;
  constexpr double TURN_DEGREES = 60;
  const double away = utils::round(utils::pointToStdDegree(unit.position - threat.position));
  for (int turns = 0; turns < TRIES; ++turns) {
    const double degrees = away + turns * TURN_DEGREES;
    const Vec2 heading{utils::fcos(degrees), utils::fsin(degrees)};
    const Vec2 point = utils::vectorRound(unit.position + heading * (distance * PHYS_ATTACK_SCALE));
    if (unit.engine().getBattleRect(unit.camp).checkPosCanPlace(point, PLACE_CASUALY)) return {point, degrees};
  }
  return {unit.position};
}

// The caster is off the field and untouchable for the whole cast, while its figure travels to where it will land.
class Leap : public Skill {
 public:
  using Skill::Skill;

  void finish() override {
    Skill::finish();
    invulnerable_.release();
    landParked();
  }

 protected:
  bool leapTo(Vec2 destination) {
    const Vec2 start = caster().position;
    invulnerable_.give(caster(), BUFF_IN_TRANSIT);
    park(caster(), destination);
    engine().observer().walkTo(caster(), destination, phase_list.empty() ? 0 : phase_list.front().duration);
    const bool started = Skill::triggerSkill();
    if (!started) park(caster(), start);  // a refused cast leaves the caster where it stood
    if (!casting()) finish();
    return started;
  }

 private:
  HeldBuff invulnerable_;
};

// Leaps past a target that is not close already.
class RushToTarget final : public Leap {
  using Leap::Leap;

  static constexpr double OVERSHOOT = 120;
  static constexpr int PLACE_LIMIT = 200;

  bool triggerSkill() override {
    if (!target || utils::vectorDistance(caster().phys_position, target->phys_position) <= closeRange()) {
      return Skill::triggerSkill();
    }
    const Vec2 beyond = utils::vectorRound(target->position + headingTo(caster(), *target) * OVERSHOOT);
    return leapTo(nearestGround(engine(), camp, beyond, PLACE_LIMIT));
  }

  double closeRange() const { return data().arg2.number() * PHYS_ATTACK_SCALE; }
};

// Rolls away from a close enemy, and casts another skill on landing.
class RollbackAndShoot final : public Leap {
  using Leap::Leap;

  static constexpr double THREAT_RANGE = 180 * PHYS_ATTACK_SCALE;
  static constexpr double ROLL_DISTANCE = 200;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    if (const CastCheck check = Skill::canCastWithTarget(query); !check) return check;
    const bool threatened =
        target && utils::vectorDistanceSq(caster().phys_position, target->phys_position) <= THREAT_RANGE * THREAT_RANGE;
    return threatened ? CastCheck{} : CastCheck::noTarget("CAST_NO_TARGET");
  }

  bool triggerSkill() override {
    if (!target) return false;
    const Retreat retreat = findRetreat(caster(), *target, ROLL_DISTANCE);
    caster().direction = utils::screenDegreeToDirection(retreat.degrees);
    return leapTo(retreat.point);
  }

  void checkDirection() override {}

  void onLanded(BattleUnit&) override {
    Skill* shot = removed ? nullptr : ownSkill(followUpId());
    if (shot && shot->canCastWithTarget()) shot->triggerSkill();
  }

  int followUpId() const { return data().arg2.integer(); }
};

// Strikes an enemy that is coming for the caster, jumps clear and leaves a bomb between the two.
class JumpbackAndSetABoom final : public Skill {
  using Skill::Skill;

  static constexpr double JUMP_DISTANCE = 250;
  static constexpr double JUMP_TIME = 0.5;

  CastCheck canCastWithTarget(const CastQuery& query) override {
    if (const CastCheck check = Skill::canCastWithTarget(query); !check) return check;
    return target && target->target == &caster() ? CastCheck{} : CastCheck::noTarget("CAST_NO_TARGET");
  }

  void onAttackFrame() override {
    Skill::onAttackFrame();
    if (!hasLivingTarget()) return;
    slide(caster(), findRetreat(caster(), *target, JUMP_DISTANCE).point, JUMP_TIME);
    launch(
        units().makeShot<TimingBoomProjectile>(*this, *target, utils::vectorMid(caster().position, target->position)));
  }
};

// The caster enters the battle unseen and untouchable. Once triggered it drops in after a warning, and then casts.
class FallFromSky final : public Skill {
  using Skill::Skill;

  static constexpr double PATIENCE = 1;  // seconds on the field after which it gives up waiting for its trigger

  void initialize() override {
    Skill::initialize();
    caster().born_invisible = true;
    invulnerable_.give(caster(), BUFF_IN_TRANSIT);
    fall_time_ = data().arg2.number();
    waiting_.start(PATIENCE);
    setUpdateWhenIdle(true);
  }

  bool triggerSkill() override {
    if (falling_.running() || !caster().isAlive()) return false;
    waiting_.stop();
    falling_.start(std::exchange(fall_time_, 0));  // only the first fall is long in coming
    setUpdateWhenIdle(true);
    caster().setState(STATE_ATTACK);
    warning_ = showEffectAt(warningEffect(), caster().position);
    park(caster(), caster().position);
    return true;
  }

  void update(double dt) override {
    if (falling_.running()) {
      if (falling_.tick(dt)) touchDown();
      return;
    }
    Skill::update(dt);
    if (waiting_.tick(dt)) abandonFall();
  }
  bool updatesWhenIdle() const override { return falling_.running() || waiting_.running(); }

  void touchDown() {
    landParked();
    const double height = fallHeight();
    if (height >= 0) engine().observer().fallFromSky(caster(), height > 0 ? std::optional(height) : std::nullopt);
    appear();
    caster().setState(STATE_IDLE);
    Skill::triggerSkill();
    if (!casting()) invulnerable_.release();
  }

  void finish() override {
    invulnerable_.release();
    Skill::finish();
  }

  void onRemoved() override {
    Skill::onRemoved();
    if (falling_.running()) caster().idle();
    abandonFall();
  }

  void abandonFall() {
    falling_.stop();
    appear();
    invulnerable_.release();
  }

  void appear() {
    removeEffect(warning_);
    if (std::exchange(caster().born_invisible, false)) cueFigure(caster(), FigureCue::SHOW);
  }

  std::string_view warningEffect() const { return data().arg3.text(); }
  // 0 is the usual height; below 0 the figure simply appears.
  double fallHeight() const { return data().arg4.number(); }

  double fall_time_ = 0;
  Countdown waiting_;
  Countdown falling_;
  EffectId warning_ = NO_EFFECT;
  HeldBuff invulnerable_;
};

constexpr std::array CLASSES{
    skillClass<FallFromSky>("FallFromSky"),
    narrowingSkillClass<JumpbackAndSetABoom>("JumpbackAndSetABoom"),
    narrowingSkillClass<RollbackAndShoot>("RollbackAndShoot"),
    skillClass<RushToTarget>("RushToTarget"),
};

}  // namespace

std::span<const SkillClass> skills::leaps() { return CLASSES; }

}  // namespace tarvo
