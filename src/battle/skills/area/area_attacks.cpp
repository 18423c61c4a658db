// Skills that strike many units at once, or in a timed series.
#include "battle/core/hit_test.h"
#include "battle/projectile/anim_projectile.h"
#include "battle/projectile/laser.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"

namespace tarvo {
namespace {

// Its very first pass over an area only marks the units; every later one splits the damage among them.
class BigAoeFire final : public Skill {
  using Skill::Skill;

  void takeEffectAt(std::optional<Vec2> position, const Delivery& delivery) override {
    if (!hasArea()) {
      for (BattleUnit* unit : UnitBuffer(target_list)) takeEffectOn(*unit, {.attacker = delivery.attacker});
    } else if (const std::optional<Vec2> centre = areaCentre(position)) {
      passOver(*centre);
    }
    finishEffectAt();
    // Cleared even if no centre was found, and not set again in this class, so the marking pass
    // belongs to the life of the skill object and not to each cast.
    marking_ = false;
  }

  void passOver(Vec2 centre) {
    // The list is the method's own, so hits that change the units on the stage disturb neither the
    // walk nor the number of sharers.
    UnitList inside = units().getAliveUnits(affectedCamp());
    std::erase_if(inside, [&](const BattleUnit* unit) { return !isInArea(centre, *unit); });
    // Fixed before the first hit, so that each unit's share is cut by the same number whatever the
    // earlier hits did. `calculateDamage` divides by it, hence the floor of 1.
    sharers_ = std::max(1, static_cast<int>(inside.size()));
    for (BattleUnit* unit : inside) {
      if (marking_) {
        playImpactEffect(*unit, {});
      } else {
        takeEffectOn(*unit);
      }
    }
  }

  // The name passed in is ignored: the marking pass shows the row's own effect, and the damaging
  // passes show none.
  void playImpactEffect(BattleUnit& unit, std::string_view) override {
    if (!marking_) return;
    showEffect(info().impact_effect, unit);
    playSound(info().impact_voice);
  }

  DamageResult calculateDamage(const Exchange& exchange) override {
    // The hit is worked out in full for this target and only then shared: 300 among 4 units is 75.
    // Miss and crit stay as they were rolled.
    const DamageResult whole = Skill::calculateDamage(exchange);
    return {.damage = whole.damage / sharers_, .miss = whole.miss, .crit = whole.crit};
  }

  bool marking_ = true;
  int sharers_ = 1;
};

// Hurts the foes in its shape and then heals the friends. The shape is measured on the screen, between centres.
class Nova final : public Skill {
  using Skill::Skill;

  void takeEffectAt(std::optional<Vec2>, const Delivery& delivery) override {
    const bool round_caster = info().aoe_origin == "self";
    if (!hasArea()) {
      for (BattleUnit* unit : UnitBuffer(target_list)) takeEffectOn(*unit, {.attacker = delivery.attacker});
    } else if (round_caster || target) {
      // Taken once, so both bursts are measured from the same point even if the first one moves or
      // kills the target.
      const Vec2 centre = round_caster ? caster().getCenterPosition() : target->position;
      burst(centre, affectedCamp());
      // `deliverHit` reads this flag to turn hits into heals, so it must be up for the second
      // burst alone.
      healing_ = true;
      burst(centre, caster().camp);
      healing_ = false;
    }
    if (target) showEffect(info().point_effect, *target);
  }

  void burst(Vec2 centre, Camp side) {
    // The heal burst leaves `damage_type` as it is, so a nova of either of these types does not
    // heal its own caster.
    const bool spares_caster = damage_type == DAMAGE_TYPE_AD || damage_type == DAMAGE_TYPE_AP;
    const double range = info().aoe_arg1 * caster().getCurrentScale();
    // Walks a copy, because a hit can change the list of living units.
    for (BattleUnit* unit : UnitBuffer(units().getAliveUnits(side))) {
      if (spares_caster && unit == &caster()) continue;
      if (utils::checkHitInShape(centre, unit->getCenterPosition(), info().aoe_shape, range, info().aoe_arg2,
                                 caster().std_degree, unit->radius)) {
        takeEffectOn(*unit);
      }
    }
  }

  double deliverHit(const Exchange& exchange, DamageResult result, const ExtraParams&) override {
    Hit hit = hitFor(exchange, result);
    // The heal is a share of the hit as calculated: at a ratio of 0.3, a hit of 200 heals 60. The
    // converted value is also what the caller gets back.
    if (healing_) {
      hit.value *= healRatio();
      hit.type = DAMAGE_TYPE_HEAL;
    }
    exchange.target.takeDamage(hit);
    return hit.value;
  }

  double healRatio() const { return percent(data().arg2); }

  bool healing_ = false;
};

// A rain that stands on the caster, with or without a target.
class ArrowRainSkill final : public Skill {
  using Skill::Skill;

  void onAttackFrame() override {
    playAttackPointEffect();
    ++attack_counter;
    // The frame itself hurts nobody and asks for no target; it only launches the shot.
    units().addProjectile(units().makeShot<AnimProjectile>(*this, caster()));
  }
};

// A channelled cast: it loops its action and strikes on a clock until its time is up.
class PersistantHurt final : public Skill {
  using Skill::Skill;

  void initialize() override {
    Skill::initialize();
    action_loop = true;
  }

  bool triggerSkill() override {
    // Both clocks are set before the base starts the cast, so that it never runs on what an
    // earlier cast left in them. If the base did not leave the skill casting, `finish` tidies up
    // at once, and the base's answer is still returned.
    end_.start(duration());
    strikes_.start(interval(), interval());
    const bool started = Skill::triggerSkill();
    if (!casting()) finish();
    return started;
  }

  EffectId playAttackEffect() override {
    // The previous effect goes first, so strikes do not pile up effects. The new id is kept for
    // `finish` to remove.
    removeEffect(channel_effect_);
    return channel_effect_ = Skill::playAttackEffect();
  }

  void update(double dt) override {
    Skill::update(dt);
    // The base update may have ended the cast, so this is tested after it. Otherwise the clocks
    // would go on striking for a skill that is no longer being cast.
    if (!casting() || !isCurrentSkill()) return;
    // The end is tested before the strikes: when both fall due in the same step, the last strike
    // is dropped.
    if (end_.tick(dt)) return finish();
    if (strikes_.tick(dt)) onAttackFrame();
  }
  bool updatesWhenIdle() const override { return false; }

  void finish() override {
    Skill::finish();
    removeEffect(channel_effect_);
  }

  double interval() const { return milliseconds(data().arg2); }
  double duration() const { return milliseconds(data().arg3); }

  Countdown end_;
  Repeater strikes_;
  EffectId channel_effect_ = NO_EFFECT;
};

// Odd attack events throw ice from one hand, even ones fire from the other. Only ice carries the row's buffs.
class FireIceAttack final : public Skill {
  using Skill::Skill;

  struct Hands {
    Vec2 fire;
    Vec2 ice;
  };
  // By direction, clockwise from up.
  static constexpr std::array<Hands, DIRECTION_COUNT> LAUNCH_POINTS{{
      {{23, 34}, {-23, 34}},
      {{50, 24}, {12, 34}},
      {{62, 4}, {72, 20}},
      {{52, -12}, {72, -20}},
      {{0, -26}, {23, -34}},
      {{-52, -12}, {-72, -20}},
      {{-62, 4}, {-72, 20}},
      {{-50, 24}, {-12, 34}},
  }};

  // Index 0 is fire, 1 ice, 2 fire again. `setProjectileParams` and `launchPoint` must both be
  // asked at the same index, or a shot would carry one element and leave from the other hand.
  bool throwsFire() const { return next_event_idx % 2 == 0; }

  void setProjectileParams(ExtraParams& params) override {
    const bool fire = throwsFire();
    params.tile_resource = (fire ? data().arg2 : data().arg3).text();
    params.impact_effect = (fire ? data().arg4 : data().arg5).text();
    // The element travels with the shot, because by the time it lands the event index may already
    // stand for the other hand.
    params.damage_property = fire ? DAMAGE_PROPERTY_FIRE : DAMAGE_PROPERTY_ICE;
  }

  LaunchPoint launchPoint() const override {
    const auto hand = [this](Direction facing) {
      // The table's offsets grow with the launch scale: facing up at scale 2, fire starts from
      // (46, 68).
      return (throwsFire() ? LAUNCH_POINTS[facing].fire : LAUNCH_POINTS[facing].ice) * launchScale();
    };
    return offsetLaunchPoint(hand(caster().direction), hand(caster().getDirection()));
  }

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    if (!canAffect(unit)) return false;
    const ExtraParams& params = delivery.params;
    // Goes by the element stored at launch; a hit that carries none falls back on the row's own
    // property.
    if (params.damage_property.value_or(data().damage_property) == DAMAGE_PROPERTY_ICE) attachOnAttackBuffs(unit);
    knockUp(unit);
    doTakeDamage(delivery.attacker ? *delivery.attacker : caster(), unit, params);
    knockBack(unit);
    playImpactEffect(unit, params.impact_effect);
    finishEffectOn();
    return true;
  }
};

// A breath up or down the lane, the hotter the more enemy heroes there are.
class RedDragonFireballs final : public Skill {
  using Skill::Skill;

  static constexpr double MOUTH_HEIGHT_UP = 15;
  static constexpr double MOUTH_HEIGHT_DOWN = 18;

  void selectTarget(const CastQuery& query = {}) override {
    Skill::selectTarget(query);
    // With nobody else to aim at, the breath goes towards the enemy base.
    if (!target) aimAt(units().firstBase(caster().getFoeCamp()));
  }

  bool triggerSkill() override {
    // Set before the base starts the cast, since `checkDirection` and the launch both read it.
    // Without a target the direction of the last cast stands.
    if (target) dir_down_ = liesDownward(caster(), *target);
    removeEffect(mouth_effect_);
    // A mirrored view swaps the two: a breath going down is then drawn with the upward effect.
    const bool seen_down = dir_down_ != engine().needMirror();
    mouth_effect_ = showEffect(seen_down ? "hl_penkou_down_left" : "hl_penkou_up_right", caster());
    breath_id_ = 0;
    return Skill::triggerSkill();
  }

  void checkDirection() override {
    if (target) caster().direction = dir_down_ ? DOWN_LEFT : UP_RIGHT;
  }

  // Breathes on although the target has died.
  void onAttackFrame() override {
    playAttackPointEffect();
    ++attack_counter;
    // Only an empty target leads to a new choice; one that is dead but still held is kept, and the
    // breath goes its way.
    if (!target) {
      selectTarget();
      if (hasLivingTarget()) checkDirection();
    }
    if (!target) return;
    announceCast();
    addProjectiles();
    playTargetEffects();
    specialEffectAt(SPECIAL_EFFECT_POINT_ON_ATTACK_FRAME);
    if (foeHeroes() == 0) return;
    popup(caster(),
          {.style = Popup::BUFF, .text = "EXTRA_DAMAGE_RATIO", .kind = Popup::PERCENT, .value = bonus() * 100});
  }

  void addProjectiles() override {
    breath_id_ = units().addProjectile(units().makeShot<LaserProjectile>(*this, laneDiagonal(dir_down_))).entity_id;
  }

  LaunchPoint launchPoint() const override {
    const double height = dir_down_ ? MOUTH_HEIGHT_DOWN : MOUTH_HEIGHT_UP;
    // The row gives only the sideways shift. If it gives none, the mouth height is dropped too and
    // the shift is zero.
    return shiftedLaunchPoint(info().shift_xy.empty() ? Vec2{} : Vec2{info().shift_xy[0], height}, launchScale());
  }

  // Heroes are counted anew for each hit, so the bonus can change during one breath. At 10 percent
  // each, three heroes turn 200 into 260.
  double extraDamage(double damage, const Exchange&) override { return damage * (1 + bonus()); }

  void finish() override {
    Skill::finish();
    removeEffect(mouth_effect_);
    // The id is swapped for 0 as it is used, so a second `finish` does not reach for the same
    // laser again.
    if (SkillShot* breath = units().findProjectile(std::exchange(breath_id_, 0))) breath->terminate();
  }

  int foeHeroes() const { return countHeroes(engine(), caster().getFoeCamp()); }
  double bonus() const { return percent(data().arg2) * foeHeroes(); }

  bool dir_down_ = false;
  EffectId mouth_effect_ = NO_EFFECT;
  int breath_id_ = 0;  // of the laser; it may have ended and been released
};

// Sets sixteen units of an enemy row down round the caster.
class CrowdSkill final : public Skill {
  using Skill::Skill;

  // clang-format off
  static constexpr auto OFFSETS = std::to_array<Vec2>({
      {0, 0},   {20, -26}, {-21, 38}, {-49, 20}, {-49, -24}, {-14, -34}, {35, -10}, {53, 21},
      {30, 52}, {-22, 62}, {-61, 35}, {-78, 13}, {-95, -20}, {-50, -43}, {17, -43}, {70, -4}});
  // clang-format on

  void onAttackFrame() override {
    for (const Vec2 offset : OFFSETS) {
      // Each unit needs a card of its own, since `addUnit` takes it over. If no card can be made,
      // the whole crowd is given up, not just this place.
      CardPtr card = UnitData::initializeByPveId(engine().config(), enemyId(), level());
      if (!card) return;
      units().addUnit({.card = std::move(card),
                       .camp = caster().camp,
                       .position = caster().position + offset,
                       .direction = engine().getBattleRect(caster().camp).born_dir,
                       .summoned = true});
    }
  }

  int enemyId() const { return data().arg2.integer(); }
};

constexpr std::array CLASSES{
    skillClass<ArrowRainSkill>("ArrowRainSkill"),
    skillClass<BigAoeFire>("BigAoeFire"),
    skillClass<CrowdSkill>("CrowdSkill"),
    skillClass<FireIceAttack>("FireIceAttack"),
    skillClass<Nova>("Nova"),
    skillClass<PersistantHurt>("PersistantHurt"),
    skillClass<RedDragonFireballs>("RedDragonFireballs"),
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const SkillClass> skills::area_attacks() { return CLASSES; }

}  // namespace tarvo
