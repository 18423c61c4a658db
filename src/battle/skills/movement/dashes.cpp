// Strikes for which the caster dashes up to its target, and slashes that run along the lane.
#include "battle/physics/physics_layer.h"
#include "battle/projectile/projectile.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"

namespace tarvo {
namespace {

// The first attack frame dashes to the target, leaving after-images; the later ones strike. At the end of the cast the
// caster is put back at `origin_pos_`.
class DashStrike : public Skill {
 public:
  using Skill::Skill;

  bool triggerSkill() override {
    const bool started = Skill::triggerSkill();
    if (!casting()) finish();
    return started;
  }

  void finish() override {
    Skill::finish();
    for (EffectId& effect : moment_effects_) removeEffect(effect);
    moment_effects_.clear();
    if (origin_pos_) moveTo(*origin_pos_);
    origin_pos_.reset();
    dashed_ = false;
  }

 protected:
  struct Style {
    std::string_view image;
    double fade_time;
    double distance;  // from the target, in sums of the two radii
  };

  void dash(const Style& style) {
    dashed_ = true;
    leaveImages(style);
    const Vec2 beside =
        target->position + headingTo(*target, caster()) * (target->radius + caster().radius) * style.distance;
    moveTo(engine().getBattleRect(caster().camp).nearestPosCanPlace(beside, PLACE_LIMIT, PLACE_CASUALY).position);
  }

  void strikeTarget(std::string_view effect, bool flipped) {
    endHighlight();
    if (!effect.empty()) engine().observer().playEffect({.name = effect, .unit = target, .flipped = flipped});
    playSound(info().impact_voice);
    takeEffectOn(*target);
  }

  bool dashed_ = false;
  std::optional<Vec2> origin_pos_;

 private:
  static constexpr int PLACE_LIMIT = 300;
  static constexpr double IMAGE_SPACING = 50;
  static constexpr double IMAGE_DELAY = 0.02;

  void leaveImages(const Style& style) {
    EffectRequest image{.name = style.image, .direction = caster().direction, .position = caster().position};
    moment_effects_.push_back(engine().observer().playEffect(image));

    const Vec2 heading = headingTo(caster(), *target);
    const double way = utils::vectorDistance(target->position, caster().position);
    image.fade_time = style.fade_time;
    for (double along = IMAGE_SPACING; along + IMAGE_SPACING < way; along += IMAGE_SPACING) {
      image.position = caster().position + heading * along;
      moment_effects_.push_back(engine().observer().playEffect(image));
      image.delay += IMAGE_DELAY;
    }
  }

  // The place on the plane lags a tick behind, so a shot launched now flies the length of the dash.
  void moveTo(Vec2 point) {
    caster().position = point;
    engine().physics().setAgentPosition(caster().rvo_index, point);
  }

  std::vector<EffectId> moment_effects_;
};

// There and back again.
class OneTurnKill final : public DashStrike {
  using DashStrike::DashStrike;

  void onAttackFrame() override {
    if (!hasLivingTarget()) return;
    if (dashed_) {
      const Direction facing = caster().direction;
      return strikeTarget("dyhd_otk_hit_effect", facing == LEFT || facing == DOWN_LEFT || facing == UP_LEFT);
    }
    origin_pos_ = caster().position;
    dash({.image = "dyhd_moment", .fade_time = 0.1, .distance = 1});
  }
};

// Untouchable while it lasts, it sends its shots along the dash, stuns the target and stays there.
class StraightLineStrike final : public DashStrike {
  using DashStrike::DashStrike;

  static constexpr double STUN_TIME = 1;

  void triggerSkillExtra() override {
    if (casting()) invulnerable_.give(caster(), BUFF_VANISH);
  }

  void onAttackFrame() override {
    origin_pos_ = caster().position;
    if (!target) return;
    if (!dashed_) {
      dash({.image = "lslt_moment", .fade_time = 0.3, .distance = 1.5});
      return addProjectiles();
    }
    BattleUnit& victim = *target;
    strikeTarget(info().impact_effect, false);
    if (victim.isAlive()) victim.createBuff(BUFF_STUN, STUN_TIME);
  }

  void finish() override {
    DashStrike::finish();
    invulnerable_.release();
  }

  HeldBuff invulnerable_;
};

// A wave that runs up or down the lane, whichever way the target lies.
class LaneSlash : public Skill {
 public:
  using Skill::Skill;

 protected:
  void showSlash(std::string_view down_effect, std::string_view up_effect) const {
    showEffect(dir_down_ != engine().needMirror() ? down_effect : up_effect, caster());
  }

  void doHack() {
    const LaunchPoint feet{caster().position, caster().phys_position, caster().getMirrorPosition(caster().position)};
    units().addProjectile(units().makeShot<Projectile>(*this, Aim{.from = feet, .direction = laneDiagonal(dir_down_)}));
  }

  bool dir_down_ = false;
};

class HorizontalHack final : public LaneSlash {
  using LaneSlash::LaneSlash;

  void onAttackFrame() override {
    if (!target) return;
    dir_down_ = liesDownward(caster(), *target);
    doHack();
    showSlash("wz_hack_down_left", "wz_hack_up_right");
  }
};

// The wave follows the slash after a pause.
class GhostHack final : public LaneSlash {
  using LaneSlash::LaneSlash;

  static constexpr double WAVE_DELAY = 0.9;

  void initialize() override {
    LaneSlash::initialize();
    wave_.stop();
  }

  void onAttackFrame() override {
    if (!target) return;
    const Vec2 way = utils::vectorRound(target->getCenterPosition() - caster().getCenterPosition());
    dir_down_ = way.dot(laneDiagonal(false)) < 0;
    wave_.start(WAVE_DELAY);
    setUpdateWhenIdle(true);
    showSlash("sqaep_ghost_hack_down_left", "sqaep_ghost_hack_up_right");
  }

  void update(double dt) override {
    LaneSlash::update(dt);
    if (wave_.tick(dt)) doHack();
  }
  bool updatesWhenIdle() const override { return wave_.running(); }

  Countdown wave_;
};

constexpr std::array CLASSES{
    skillClass<GhostHack>("GhostHack"),
    skillClass<HorizontalHack>("HorizontalHack"),
    skillClass<OneTurnKill>("OneTurnKill"),
    skillClass<StraightLineStrike>("StraightLineStrike"),
};

}  // namespace

std::span<const SkillClass> skills::dashes() { return CLASSES; }

}  // namespace tarvo
