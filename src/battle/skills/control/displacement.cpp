// Skills that pull, push, send or throw other units about.
#include "battle/physics/physics_layer.h"
#include "battle/skill/skill_kit.h"
#include "battle/stage/battle_rect.h"

namespace tarvo {
namespace {

// Shifts units in four ways: a haul to the caster's side, a knock towards the main target, a blink
// and a throw. The haul runs from the attack frame and the other three from takeEffectOn, after
// the base effect, so a unit which that effect killed is not moved. The blink and the throw take
// time: they start the move, and onLanded later undoes what the start set up, the hidden figure or
// the caster's held buff. Whatever a new timed move changes at its start must be undone there too.
Vec2 pointAhead(Vec2 from, double degrees, double distance) {
  return utils::vectorRound(from + Vec2{utils::fcos(degrees), utils::fsin(degrees)} * distance);
}

// Hauls a distant unit in, for a duel that everybody else leaves alone.
class DrawEnemy final : public Skill {
  using Skill::Skill;

  // Scaled because it is compared with phys_position; GAP is unscaled because it is added to
  // position.
  static constexpr double LEAST_RANGE = 150 * PHYS_ATTACK_SCALE;
  static constexpr double GAP = 40;
  static constexpr int PLACE_LIMIT = 100;
  static constexpr double HAUL_TIME = 0.4;

  bool targetFilter(const BattleUnit& unit) const override {
    return Skill::targetFilter(unit) && !unit.has(ControlEffect::BUILDING) &&
           utils::vectorDistanceSq(caster().phys_position, unit.phys_position) >= LEAST_RANGE * LEAST_RANGE;
  }

  void onAttackFrame() override {
    Skill::onAttackFrame();
    // The base frame has run by now and may have killed the target, so it is checked only here.
    if (hasLivingTarget()) drawEnemy(*target);
  }

  // With radii of 30 and 20, the wished spot lies 90 from the caster's centre, on the enemy's
  // side. The physics agent is put there at once, while the observer gets the 0.4 seconds of the
  // haul.
  void drawEnemy(BattleUnit& enemy) {
    const Vec2 beside = caster().position + headingTo(caster(), enemy) * (enemy.radius + caster().radius + GAP);
    const Vec2 point = nearestGround(engine(), caster().camp, beside, PLACE_LIMIT);
    engine().physics().setAgentPosition(enemy.rvo_index, point);
    engine().observer().drawTo(enemy, point, caster().position, HAUL_TIME);
    resetTarget(caster(), enemy);
    resetTarget(enemy, caster());
  }

  static void resetTarget(BattleUnit& unit, BattleUnit& opponent) {
    // Shaking off comes before the lock, so the new pairing is not among those dropped. For the
    // same reason the second call leaves the first lock alone: it shakes off the caster's
    // attackers, not the enemy's.
    opponent.shakeOffAttackers();
    unit.target = &opponent;
    unit.target_locked = true;
  }
};

// Knocks everybody it hits towards its main target, the harder the further off they are.
class AttractEnemy final : public Skill {
  using Skill::Skill;

  static constexpr double REST_DISTANCE = 50;

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    const bool affected = Skill::takeEffectOn(unit, delivery);
    const Vec2 way = target ? target->phys_position - unit.phys_position : Vec2{};
    // Without a target, or for the target itself, the way is zero and has no direction to
    // normalize.
    if (unit.isAlive() && way != Vec2{}) {
      // A unit 200 away is knocked 150, so that it comes to rest 50 short of the target.
      unit.knockback(utils::vectorNormalize(way) * (utils::vectorLength(way) - REST_DISTANCE));
    }
    return affected;
  }
};

// The unit vanishes, though it goes on fighting, and reappears some way towards its own base.
class PlaceTargetFarAway final : public Skill {
  using Skill::Skill;

  static constexpr double PLACE_DISTANCE = 300;
  static constexpr double TIME_AWAY = 0.7;
  static constexpr std::string_view BLINK_EFFECT = "mm_blink_effect";

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    Skill::takeEffectOn(unit, delivery);
    if (!unit.isAlive()) return false;
    target = &unit;
    unit.shakeOffAttackers();
    showEffect(BLINK_EFFECT, unit);
    cueFigure(unit, FigureCue::HIDE);
    const double degrees = utils::pointToStdDegree(engine().getBattleRect(caster().getFoeCamp()).foe_direction_vec);
    // The distance counts from the caster, not from where the unit stood.
    moveLater(unit, pointAhead(caster().position, degrees, PLACE_DISTANCE), TIME_AWAY);
    return true;
  }

  void onLanded(BattleUnit& unit) override {
    cueFigure(unit, FigureCue::SHOW);
    showEffect(BLINK_EFFECT, unit);
  }
};

// Throws the unit up or down the lane. The caster is invulnerable while anybody is in the air.
class ThrowEnemyAway final : public Skill {
  using Skill::Skill;

  static constexpr double PLACE_DISTANCE = 600;
  // The two angles are 180 degrees apart, so both throws follow one line.
  static constexpr double UP_DEGREES = 27;
  static constexpr double DOWN_DEGREES = -153;
  static constexpr double FLIGHT_TIME = 0.6;

  bool triggerSkill() override {
    // Settled once, before the cast starts, so that the caster's facing and every throw of the
    // cast agree even if the target moves meanwhile.
    if (target) dir_down_ = liesDownward(caster(), *target);
    return Skill::triggerSkill();
  }

  void checkDirection() override {
    if (target) caster().direction = dir_down_ ? DOWN_LEFT : UP_RIGHT;
  }

  bool takeEffectOn(BattleUnit& unit, const Delivery& delivery) override {
    Skill::takeEffectOn(unit, delivery);
    if (!unit.isAlive() || unit.has(ControlEffect::UNTARGETABLE)) return false;
    const Vec2 aimed_at = pointAhead(caster().position, dir_down_ ? DOWN_DEGREES : UP_DEGREES, PLACE_DISTANCE);
    const Vec2 destination = nearestGround(engine(), caster().camp, aimed_at);
    target = &unit;
    unit.shakeOffAttackers();
    engine().observer().throwAway(unit, destination, FLIGHT_TIME);
    invulnerable_.give(caster(), BUFF_LAST_BREATH);
    park(unit, destination, FLIGHT_TIME);
    return true;
  }

  void onLanded(BattleUnit&) override {
    // With two units thrown, the first landing leaves one parked and the buff stays; the second
    // releases it.
    if (!hasParked()) invulnerable_.release();
  }

  bool dir_down_ = false;
  HeldBuff invulnerable_;
};

constexpr std::array CLASSES{
    skillClass<AttractEnemy>("AttractEnemy"),
    skillClass<DrawEnemy>("DrawEnemy"),
    skillClass<PlaceTargetFarAway>("PlaceTargetFarAway"),
    skillClass<ThrowEnemyAway>("ThrowEnemyAway"),
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const SkillClass> skills::displacement() { return CLASSES; }

}  // namespace tarvo
