// What an attack frame sends out, and from where.
#include <array>

#include "base/log.h"
#include "battle/projectile/anim_projectile.h"
#include "battle/projectile/chain.h"
#include "battle/projectile/laser.h"
#include "battle/skill/skill_kit.h"

namespace tarvo {

// The order carries meaning, as addProjectiles compares with >=. Tracks before PLAIN send no shot,
// those from PLAIN on send one for each target, those from CHAIN_BULLET on a single one, and those
// from LASER on also skip launch. A new track must stand within its group.
enum class Skill::Track {
  DIRECT,
  UNKNOWN,
  // One shot for each target.
  PLAIN,
  CHAIN,
  ANIM,
  ROTATING,
  CURVE,
  HOMING,
  HOMING_CURVE,
  REVERSE,
  REVERSE_TO_CASTER,
  REVERSE_EFFECT,
  BOOMERANG,
  // One shot, at the main target.
  CHAIN_BULLET,
  ANIM_CHAIN,
  STABLE,
  LASER,
  FORTH_BACK_LASER,
};

// The name must match exactly. An unlisted one becomes UNKNOWN without complaint here, and is
// logged only when addProjectiles comes to it.
Skill::Track Skill::parseTrack(std::string_view track_type) {
  using enum Track;
  static constexpr auto TRACKS = std::to_array<std::pair<std::string_view, Track>>({
      {"", DIRECT},
      {"projectile", PLAIN},
      {"chain", CHAIN},
      {"anim_projectile", ANIM},
      {"rotating_projectile", ROTATING},
      {"curve_projectile", CURVE},
      {"track_projectile", HOMING},
      {"track_curve_projectile", HOMING_CURVE},
      {"reverse_track_projectile", REVERSE},
      {"reverse_track_projectile_to_caster", REVERSE_TO_CASTER},
      {"reverse_track_effect", REVERSE_EFFECT},
      {"boomerang_projectile", BOOMERANG},
      {"chain_bullet", CHAIN_BULLET},
      {"anim_chain", ANIM_CHAIN},
      {"stable_projectile", STABLE},
      {"laser_projectile", LASER},
      {"forth_back_laser_projectile", FORTH_BACK_LASER},
  });
  const auto found = std::ranges::find(TRACKS, track_type, &std::pair<std::string_view, Track>::first);
  return found == TRACKS.end() ? UNKNOWN : found->second;
}

// Only builds the shot; addProjectiles decides how many are made and hands them over. `unit` is
// the target of this one shot, which need not be the skill's main target.
Pooled<SkillShot> Skill::makeShot(BattleUnit& unit) {
  const Aim aim{.target = &unit};
  switch (track_) {
    case Track::CHAIN:
      return units().makeShot<Chain>(*this, unit);
    case Track::ANIM:
      return units().makeShot<AnimProjectile>(*this, unit);
    case Track::ROTATING:
      return units().makeShot<RotatingProjectile>(*this, aim);
    case Track::CURVE:
      return units().makeShot<CurveProjectile>(*this, aim);
    case Track::HOMING:
      return units().makeShot<TrackProjectile>(*this, aim);
    case Track::HOMING_CURVE:
      return units().makeShot<TrackCurveProjectile>(*this, aim);
    case Track::REVERSE:
      // The two reverse tracks share a class and differ in the last argument: here the target
      // itself, below the caster.
      return units().makeShot<ReverseTrackProjectile>(*this, unit, &unit);
    case Track::REVERSE_TO_CASTER:
      return units().makeShot<ReverseTrackProjectile>(*this, unit, &caster_);
    case Track::REVERSE_EFFECT:
      return units().makeShot<ReverseTrackEffect>(*this, unit);
    case Track::BOOMERANG:
      return units().makeShot<BoomerangProjectile>(*this, aim);
    case Track::CHAIN_BULLET:
      return units().makeShot<ChainBullet>(*this, unit);
    case Track::ANIM_CHAIN:
      return units().makeShot<AnimChain>(*this, unit);
    case Track::STABLE:
      return units().makeShot<StableProjectile>(*this, unit);
    case Track::LASER:
      // The lasers are not given the unit, though addProjectiles still makes none without a main
      // target.
      return units().makeShot<LaserProjectile>(*this);
    case Track::FORTH_BACK_LASER:
      return units().makeShot<ForthBackLaserProjectile>(*this);
    // PLAIN ends here, and so would DIRECT and UNKNOWN, which addProjectiles never passes on.
    default:
      return units().makeShot<Projectile>(*this, aim);
  }
}

// UNKNOWN sends no shot either, yet does not count as taking effect at once.
bool Skill::takesEffectAtOnce() const { return track_ == Track::DIRECT; }

void Skill::addProjectiles() {
  // The groups are tested from the last to the first, since a later track also passes the earlier
  // comparisons. BOOMERANG fails here and passes PLAIN, so each target gets one; STABLE passes
  // here but fails LASER, so one goes through launch.
  if (track_ >= Track::CHAIN_BULLET) {
    if (!target) return;
    if (track_ >= Track::LASER) {
      // Added without launch, so the tile resource of the skill's modifiers is not put on a laser.
      units().addProjectile(makeShot(*target));
    } else {
      launch(makeShot(*target));
    }
  } else if (track_ >= Track::PLAIN) {
    // An empty list sends nothing, whether or not there is a main target.
    for (BattleUnit* unit : target_list) launch(makeShot(*unit));
  } else if (!target && !hand_target_list.empty()) {
    return;  // cards are reached through the special effect
  } else if (track_ == Track::DIRECT) {
    takeEffectAt();
  } else {
    logError("Unkonwn Track Type: '{}'", info().track_type);
  }
}

// The parameters are set while the shot is still held here. After the move `shot` is empty, so
// callers must use the returned reference.
SkillShot& Skill::launch(Pooled<SkillShot> shot) {
  setProjectileParams(shot->extra_params);
  return units().addProjectile(std::move(shot));
}

void Skill::setProjectileParams(ExtraParams& params) {
  // With no resource named, the shot keeps what its parameters already hold.
  if (!modifiers().specific_tile_resource.empty()) params.tile_resource = modifiers().specific_tile_resource;
}

LaunchPoint LaunchPoint::centreOf(const BattleUnit& unit) {
  // The second value is the unit's physics position, which offsetLaunchPoint leaves as it is while
  // it shifts the other two.
  return {unit.getCenterPosition(), unit.phys_position, unit.getMirrorCenterPosition()};
}

double Skill::launchScale() const {
  // Only card and ultimate skills are enlarged, and a no_highlight above zero turns that off. Any
  // other skill uses the caster's scale alone.
  const bool enlarged = (skill_type == SKL_TYPE_CARD_SKILL || skill_type == SKL_TYPE_ULT_SKILL) && no_highlight <= 0;
  return caster_.getScale() * (enlarged ? HIGHLIGHT_SCALE : 1);
}

LaunchPoint Skill::launchPoint() const {
  const double scale = launchScale();
  if (const std::vector<Vec2>& points = reading_.shift_points; !points.empty()) {
    // Points given for each facing replace both shift and shift_xy. The caster's own direction
    // picks the stage offset and the shown one the view's, so a list that is not empty needs an
    // entry for every facing.
    return offsetLaunchPoint(points[caster_.direction] * scale, points[caster_.getDirection()] * scale);
  }
  const std::vector<double>& lift = info().shift_xy;
  // A lift of fewer than two numbers counts as none, and numbers after the second are ignored.
  return shiftedLaunchPoint(lift.size() >= 2 ? Vec2{lift[0], lift[1]} : Vec2{}, scale);
}

namespace {

// The cosine and sine of each facing's screen angle, as utils::fcos and utils::fsin give them.
Vec2 turnOf(Direction facing) {
  // Worked out at the first call and kept, so that a shot with no extra angle needs no
  // trigonometry.
  static const std::array<Vec2, DIRECTION_COUNT> TURNS = [] {
    std::array<Vec2, DIRECTION_COUNT> turns;
    for (int index = 0; index < DIRECTION_COUNT; ++index) {
      const double angle = utils::screenDirectionToDegree(static_cast<Direction>(index));
      turns[index] = {utils::fcos(angle), utils::fsin(angle)};
    }
    return turns;
  }();
  // The angle of a facing is that of its place among the eight.
  return TURNS[facing & (DIRECTION_COUNT - 1)];
}

}  // namespace

// `degrees` turns the hand away from the caster's facing, and `lift` is added unturned but scaled
// with the rest.
LaunchPoint Skill::shiftedLaunchPoint(Vec2 lift, double scale, double degrees) const {
  // The hand moves on an ellipse, as the ground is seen at a slant.
  const auto offset = [&](Direction facing) {
    const auto turned = [&] {
      const double angle = utils::screenDirectionToDegree(facing) + degrees;
      return Vec2{utils::fcos(angle), utils::fsin(angle)};
    };
    // Both ways give the same turn at zero degrees; the table only saves the work.
    const Vec2 turn = degrees == 0 ? turnOf(facing) : turned();
    // With a shift of 50, a lift of (0, 40) and a scale of 1, a turn of (1, 0) gives (60, 40) and
    // a turn of (0, 1) gives (0, 70). A scale of 2 doubles both, lift included.
    return (lift + Vec2{turn.x * 1.2, turn.y * 0.6} * info().shift) * scale;
  };
  // The drawn hand is the same one unless the view is mirrored.
  const Direction shown = caster_.getDirection();
  // The stage offset follows the caster's real direction, whatever the view shows, so mirroring
  // does not change where the shot starts on the stage.
  const Vec2 own = offset(caster_.direction);
  return offsetLaunchPoint(own, shown == caster_.direction ? own : offset(shown));
}

// The offsets come already scaled and are counted from the caster's centre, the second from its
// mirrored centre.
LaunchPoint Skill::offsetLaunchPoint(Vec2 offset, Vec2 view_offset) const {
  LaunchPoint point = LaunchPoint::centreOf(caster_);
  point.position += offset;
  point.view_position += view_offset;
  return point;
}

}  // namespace tarvo
