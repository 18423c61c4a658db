// Walking, facing, targets, pushes and blinks. A unit never moves itself: it hands a wished velocity to its agent and
// reads back, a tick later, where the avoidance simulator has put it.
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "battle/core/angles.h"
#include "battle/core/battle_observer.h"
#include "battle/core/buff_ids.h"
#include "battle/physics/astar_proxy.h"
#include "battle/physics/physics_layer.h"
#include "battle/stage/battle_rect.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr double PUSH_DECAY = 0.4;  // a tick
constexpr double SEARCH_BEYOND_REACH = 50;
constexpr double ENDLESS_SEARCH_RANGE = 3000;
constexpr double BLINK_GAP = 40;  // left between the two bodies
constexpr int BLINK_PLACE_LIMIT = 300;

bool canStandAt(const BattleUnit& unit, Vec2 stage_point) {
  return unit.engine().getBattleRect(unit.camp).checkPosCanPlace(stage_point, PLACE_CASUALY);
}

}  // namespace

Vec2 BattleUnit::getRvoPosition() const { return engine().physics().simulator().getAgentPosition(rvo_index); }

void BattleUnit::pathFinding(Vec2 goal) {
  engine().astar().startPathFinding1(phys_position, goal, save_path_);
  save_path_index_ = 1;  // the first cell is the one it stands in
}

void BattleUnit::setPathDest() {
  const AStarProxy& grid = engine().astar();
  const auto on_path = [this] { return save_path_index_ < save_path_.size(); };
  if (on_path() && save_path_[save_path_index_] == grid.phyToTile(utils::vectorRound(getRvoPosition()))) {
    ++save_path_index_;
  }
  if (!on_path()) return clearPathDest();
  motion_plan_.setPathGoal(utils::vectorRound(grid.tileToPhy(save_path_[save_path_index_])));
}

void BattleUnit::walkTowards(Vec2 goal) {
  if (!mayMove() || base_property.speed == 0) return;
  motion.walkAt(utils::vectorNormalize(goal - phys_position) * getSpeed());
  if (motion.walk().x > 0 || motion.walk().y > 0) checkDirection(0);
  if (state == STATE_CHARGING) return;
  setState(STATE_WALK);
  // Most walking ticks ask for the loop that it plays already, in which setAction would change nothing.
  const bool walking_on = action.walks & action.loop & !action.fixed_direction & (action.direction == direction);
  if (!walking_on) setAction(WALK_LOOP);
}

Permission BattleUnit::whyNotMove() const {
  if (!isAlive()) return {"dead"};
  if (has(ControlEffect::IMMOBLILIZE)) return {"immoblilize"};
  if (has(ControlEffect::STONE)) return {"stone"};
  if (has(ControlEffect::STABLE)) return {"stable"};
  if (state == STATE_ATTACK) return {"attack"};
  if (state == STATE_GAME_OVER) return {"gameover"};
  return {};
}

Permission BattleUnit::canKnockup() const {
  if (!isAlive()) return {"dead"};
  if (has(ControlEffect::STABLE)) return {"stable"};
  if (isBuildingType(unit_type)) return {"building"};
  return {};
}

bool BattleUnit::xMoveOk(double stage_offset) const { return canStandAt(*this, position + Vec2{stage_offset, 0}); }

bool BattleUnit::yMoveOk(double stage_offset) const { return canStandAt(*this, position + Vec2{0, stage_offset}); }

void BattleUnit::setAgentMaxSpeed(double speed) { engine().physics().setAgentMaxSpeed(rvo_index, speed); }

void BattleUnit::grantSpeed() {
  if (motion.grant()) setAgentMaxSpeed(getSpeed());
}

void BattleUnit::withdrawSpeed() {
  motion.withdraw();
  setAgentMaxSpeed(0);
}

// A frozen unit makes no wish for its agent, which would otherwise walk on with the last one and leave the unit to
// jump after it at the thaw. So the agent stands as fixed as a base until then, and others find their way round it.
void BattleUnit::onModelFrozen(bool frozen) {
  if (rvo_index != INVALID_RVO_INDEX) engine().physics().setFixed(rvo_index, frozen || isBase());
}

void BattleUnit::steer(double dt) {
  AvoidanceSimulator& simulator = engine().physics().simulator();
  Vec2 wish = has(ControlEffect::IMMOBLILIZE) ? Vec2{} : motion.walk();
  if (const std::optional<Vec2> push = motion.spendPush(PUSH_DECAY)) {
    wish += *push;
  } else if (reach_agent_ != rvo_index) {
    simulator.setAgentNeighborDist(rvo_index, radius);
    reach_agent_ = rvo_index;
  }
  velocity = wish;  // whole already: a sum of whole velocities, as rounding would give it
  simulator.setAgentPrefVelocity(rvo_index, wish);
  if (!isCasting()) checkDirection(dt);
}

// The cell it leaves is marked free and the one it stands in taken, even when both are the same cell.
void BattleUnit::followAgent() {
  const Vec2 agent_position = getRvoPosition();
  AStarProxy& grid = engine().astar();
  const bool stood_here = phys_position == footing_.phys_position;
  const TilePos left = stood_here ? footing_.cell : grid.phyToTile(phys_position);
  const auto x_bits = std::bit_cast<std::uint64_t>(agent_position.x);
  const auto y_bits = std::bit_cast<std::uint64_t>(agent_position.y);
  if (footing_.x_bits != x_bits || footing_.y_bits != y_bits) {
    const Vec2 plane = utils::vectorRound(agent_position);
    footing_ = {.x_bits = x_bits,
                .y_bits = y_bits,
                .position = utils::vectorRound(PhysicsLayer::getScreenPos(agent_position)),
                .phys_position = plane,
                .cell = grid.phyToTile(plane)};
  }
  position = footing_.position;
  phys_position = footing_.phys_position;
  if (left != footing_.cell) grid.setCellWeight2(left, ASTAR_WEIGHT_NORMAL);
  grid.setCellWeight2(footing_.cell, ASTAR_WEIGHT_UNIT);

  // Most units keep or lack their grant tick after tick, while whether they may move differs from unit to unit: the
  // tests are folded so that only a change of the grant branches.
  const bool may = mayMove();
  const bool withdraw = !may & motion.granted();
  const bool grant = may & (state == STATE_WALK || state == STATE_IDLE) & !motion.granted();
  if (!(withdraw | grant) || state == STATE_CHARGING || motion.pushed()) return;
  if (withdraw) {
    withdrawSpeed();
  } else {
    grantSpeed();
  }
}

double BattleUnit::neighbourSearchRange() const {
  if (engine().mode() == MODE_FIGHT_FOREVER) return ENDLESS_SEARCH_RANGE * COMMON_PHY_SCALE;
  const double watch = info->warm_range > 0 ? info->warm_range : DEFAULT_WARM_RANGE;
  return (watch < attack_range ? attack_range + SEARCH_BEYOND_REACH : watch) * COMMON_PHY_SCALE;
}

int BattleUnit::findMostThreateningAgentNo() const {
  if (!isAlive() || rvo_index == INVALID_RVO_INDEX) return INVALID_RVO_INDEX;
  const AvoidanceSimulator& simulator = engine().physics().simulator();
  const int aimed_at = target ? target->rvo_index : INVALID_RVO_INDEX;
  for (int place = 0;; ++place) {
    const int neighbour = simulator.getAgentAgentNeighbor(rvo_index, place);
    if (neighbour != aimed_at || neighbour == INVALID_RVO_INDEX) return neighbour;
  }
}

bool BattleUnit::isInTargetRange(double distance_sq) const {
  if (isBoss() && distance_sq > BOSS_PATROL_RANGE * BOSS_PATROL_RANGE) return false;
  const double watch = info->warm_range;
  const bool guards_a_post = engine().mode() == MODE_RESOURCE && camp == CAMP_ENEMY && watch > 0;
  return !guards_a_post || distance_sq <= watch * watch;
}

void BattleUnit::setTarget(BattleUnit* other) {
  if (!other) {
    target = nullptr;
    return;
  }
  const bool free = state == STATE_IDLE || state == STATE_WALK || state == STATE_CHARGING;
  if (!free || !other->isAlive() || other == target) return;

  // A unit and its target stop avoiding each other, so that it can close in.
  PhysicsLayer& physics = engine().physics();
  if (target && target->isAlive() && !target->isBase()) physics.removeExclusion(target->rvo_index, rvo_index);
  if (!other->isBase()) physics.insertExclusion(other->rvo_index, rvo_index);
  target = other;
}

void BattleUnit::shakeOffAttackers() {
  for (BattleUnit* unit : engine().units().getAliveUnits(CAMP_BOTH)) {
    if (unit->target != this) continue;
    unit->target = nullptr;
    unit->target_locked = false;
  }
}

void BattleUnit::face(Vec2 plane_heading) {
  const auto x_bits = std::bit_cast<std::uint64_t>(plane_heading.x);
  const auto y_bits = std::bit_cast<std::uint64_t>(plane_heading.y);
  if (facing_.x_bits != x_bits || facing_.y_bits != y_bits) {
    const double degree = utils::pointToStdDegree(plane_heading);
    facing_ = {.x_bits = x_bits, .y_bits = y_bits, .std_degree = degree, .direction = utils::degreeToDirection(degree)};
  }
  std_degree = facing_.std_degree;
  direction = facing_.direction;
  screen_degree = utils::screenDirectionToDegree(direction);
}

void BattleUnit::checkDirection(double /*dt*/) {
  if (motion.facingFixed()) return;
  const Vec2 walk = motion.walk();
  if ((walk.x != 0) & (walk.y != 0)) {  // one branch on the two, whose outcome differs from unit to unit
    checkVelocityDirection();
  } else {
    checkTargetDirection();
  }
}

void BattleUnit::checkVelocityDirection(std::optional<Vec2> heading) {
  if (motion.pushed()) return;
  const Direction before = direction;
  face(heading.value_or(velocity));
  if (direction != before && state == STATE_WALK && mayMove()) setAction(WALK_LOOP);
}

void BattleUnit::checkTargetDirection(const BattleUnit* other, bool force) {
  if (!other) other = target;
  if (motion.facingFixed() || !other || !(isAlive() || force)) return;
  face(PhysicsLayer::getPos2PosDir(other->getCenterPosition(), getCenterPosition()));
}

void BattleUnit::setStableDirection(Direction facing) {
  motion.fixFacing();
  direction = facing;
  std_degree = utils::directionToDegree(facing);
  screen_degree = utils::screenDirectionToDegree(facing);
  // A building is already idling in the facing it was deployed with.
  if (action.loop && state == STATE_IDLE) setAction(IDLE_LOOP);
}

void BattleUnit::knockback(Vec2 push) {
  if (!canKnockup()) return;
  motion.pushAt(push);
  setAgentMaxSpeed(MAX_SPEED);
  engine().physics().simulator().setAgentNeighborDist(rvo_index, radius);
}

void BattleUnit::knockup(double rise, double duration) {
  if (!canKnockup()) return;
  createBuff(BUFF_KNOCKUP, duration);
  engine().observer().onUnitKnockup(*this, rise, duration);
}

void BattleUnit::blinkTo(const BattleUnit* other, BlinkOptions options) {
  if (!other || !isAlive()) return;
  if (!options.force && (motion.blinkCooling() || other->data->isAssassin())) return;

  const Vec2 onwards = utils::vectorNormalize(other->getCenterPosition() - getCenterPosition());
  const Vec2 behind = other->position + onwards * (other->radius + radius + BLINK_GAP + options.extra_distance);
  const BattleRect& area = engine().getBattleRect(camp);
  motion_plan_.aimBlink(utils::vectorRound(area.nearestPosCanPlace(behind, BLINK_PLACE_LIMIT, PLACE_CASUALY).position));
  blinkOut(std::move(options));
}

void BattleUnit::blinkToSpecificPosition(Vec2 stage_point, BlinkOptions options) {
  if (!isAlive() && state != STATE_OUT) return;
  interruptCurrentSkill(true);
  motion_plan_.aimBlink(stage_point);
  blinkOut(std::move(options));
}

void BattleUnit::blinkOut(BlinkOptions options) {
  blink_ = std::move(options);
  setState(STATE_OUT);
  motion.blinkOut(motion_plan_, blink_.out_time, BLINK_CD);
  shakeOffAttackers();
  if (!blink_.no_effect) cue(UnitCue::BLINK_OUT);
}

void BattleUnit::blinkIn() {
  const BlinkOptions blink = std::exchange(blink_, {});  // the handler may start the next blink
  setState(STATE_WALK);
  motion.endBlink(motion_plan_);
  position = motion_plan_.blinkPoint();
  engine().physics().setAgentPosition(rvo_index, position);
  if (!blink.no_effect) {
    const std::string_view effect = blink.in_effect;
    engine().observer().onUnitBlinkIn(*this, effect.empty() ? "common_blink_in" : effect);
  }
  if (blink.finish_handler) blink.finish_handler();
}

}  // namespace tarvo
