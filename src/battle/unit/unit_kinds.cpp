/*
 * Adapts the common life of a unit to towers, bases, barracks and spells, mostly by running the
 * inherited step and then adding to it. Buildings build on one another's initialize, so the
 * permanent building buff is in place before a tower sets its aim or a lord starts listening for
 * cards. Deaths differ most: a lord reports to the registry at once, a barrack when its clip ends,
 * and a spell unit only fires the event that its skill answers.
 */
#include "battle/unit/unit_kinds.h"

#include "base/numbers.h"
#include "battle/core/angles.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/core/buff_ids.h"
#include "battle/physics/physics_layer.h"
#include "battle/stage/battle_rect.h"
#include "battle/unit/buff_data.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_registry.h"

namespace tarvo {
namespace {

constexpr double RELAX_INTERVAL = 1.5;
constexpr double RELAX_DELAY_AFTER_AIMING = 2;
constexpr double RELAX_COST_TIME = 0.8;
constexpr double RELAX_TURN_SPEED = 48;
constexpr double ALARM_TIME = 0.5;

}  // namespace

// The flag is dropped on purpose of the call below: BattleUnit is told false even when a building
// is reborn.
void BuildingUnit::initialize(bool /*reborn*/) {
  BattleUnit::initialize(false);
  createBuff(BUFF_BUILDING, FOREVER);
}

void TowerUnitDirection16::initialize(bool reborn) {
  BuildingUnit::initialize(reborn);
  std_degree = screen_degree;
  relax_turn_speed_ = RELAX_TURN_SPEED;
  relax_cd_remaining_ = RELAX_INTERVAL;
  relaxing_ = false;
}

// Masking with 15 wraps both ends: 350 degrees rounds to step 16 and becomes 0, while -45 gives -2
// and becomes 14.
int TowerUnitDirection16::facingStep() const { return roundToInt(std_degree / 22.5) & 15; }

void TowerUnitDirection16::aim(double screen_degrees) {
  std_degree = screen_degree = screen_degrees;
  direction = utils::screenDegreeToDirection(screen_degrees);
}

void TowerUnitDirection16::startRelax() {
  // Flipping the sign makes each sweep undo the one before. The first after initialize turns by a
  // negative speed.
  relax_turn_speed_ = -relax_turn_speed_;
  relax_cd_remaining_ = RELAX_INTERVAL;
  relax_elapsed_ = 0;
  relaxing_ = true;
}

void TowerUnitDirection16::checkDirection(double dt) {
  if (!relaxing_) {
    relax_cd_remaining_ -= dt;
    // The wait runs on during an attack, so a sweep may begin on the first tick after it, unless
    // aiming at a target has set the wait anew.
    if (relax_cd_remaining_ < 0 && state != STATE_ATTACK) startRelax();
    return;
  }
  const Direction before = direction;
  aim(std_degree + dt * relax_turn_speed_);
  relax_elapsed_ += dt;
  // At 48 degrees a second for 0.8 seconds a sweep covers about 38 degrees, plus the tick that
  // passes the limit, which has already turned the aim.
  relaxing_ = relax_elapsed_ <= RELAX_COST_TIME;
  if (direction != before && state == STATE_IDLE) setAction(IDLE_LOOP);
}

void TowerUnitDirection16::checkTargetDirection(const BattleUnit* other, bool /*force*/) {
  if (!other) other = target;
  if (motion.facingFixed() || !other || !isAlive()) return;
  aim(utils::pointToStdDegree(other->getCenterPosition() - getCenterPosition()));
  relax_cd_remaining_ = RELAX_DELAY_AFTER_AIMING;
  relaxing_ = false;
}

void LordUnit::initialize(bool reborn) {
  BuildingUnit::initialize(reborn);
  // initialize can run again for a reborn lord; without this, one card would be answered twice.
  engine().events().unRegisterEvent(handlers_);
  engine().events().registerEvent(EVENT_PLAY_CARD, handlers_, [this](BattleUnit& played) { playCard(played); });
}

void LordUnit::onRemoved() {
  BuildingUnit::onRemoved();
  engine().events().unRegisterEvent(handlers_);
}

void LordUnit::playCard(BattleUnit& played) {
  if (!isAlive() || played.camp != camp || !getSkillByIndex(1)) return;
  // Marked before the cast, so the flag already stands while the skill runs.
  played.played_by_lord = true;
  castSlotFor(1, played);
}

// The lord's own clip shows the death, and the figure stays.
void LordUnit::dieAction(std::string_view /*effect*/) {
  startDying(false);
  engine().units().onUnitDie(*this);
}

void AlarmedBuilding::initialize(bool reborn) {
  BuildingUnit::initialize(reborn);
  attacked_time_ = 0;
}

void AlarmedBuilding::update(double dt) {
  BuildingUnit::update(dt);
  // The first test lets the flag be cleared once, on the tick that reaches zero. Another hit
  // before then starts the 0.5 seconds again.
  if (attacked_time_ > 0 && (attacked_time_ -= dt) <= 0) engine().getBattleRect(camp).being_attacked = false;
}

void AlarmedBuilding::hurt(bool electric) {
  BuildingUnit::hurt(electric);
  engine().getBattleRect(camp).being_attacked = true;
  attacked_time_ = ALARM_TIME;
}

CrystalUnit::CrystalUnit(UnitContext& engine, const Deployment& deployment) : AlarmedBuilding(engine, deployment) {
  is_crystal_unit = true;
  actor_res_name = camp == engine.localCamp() ? "xinjidi_lan.csb" : "xinjidi_hong.csb";
}

void CrystalUnit::hurt(bool electric) {
  AlarmedBuilding::hurt(electric);
  cue(UnitCue::SHAKE);
}

void BarrackUnit::showOnly(std::string_view part) const {
  for (const std::string_view node : {"crystal", "hurt_up_right", "hurt_down_left", "boom"}) {
    engine().observer().showUnitPart(*this, node, node == part);
  }
}

void BarrackUnit::hurt(bool electric) {
  AlarmedBuilding::hurt(electric);
  showOnly(born_direction == DOWN_LEFT ? "hurt_up_right" : "hurt_down_left");
}

void BarrackUnit::idle() {
  AlarmedBuilding::idle();
  // A dying barrack shows "boom", which an idle call must not replace with the crystal.
  if (isAlive()) showOnly("crystal");
}

void BarrackUnit::dieAction(std::string_view /*effect*/) {
  startDying(true);
  showOnly("boom");
}

void BarrackUnit::onActionFinished() {
  // Read before the inherited handler, which may change the state.
  const bool collapses = state == STATE_DYING;
  AlarmedBuilding::onActionFinished();
  if (!collapses) return;
  engine().units().onUnitDie(*this);
  // The empty name matches no part, so all four are hidden.
  showOnly({});
}

void MagicUnit::initialize(bool reborn) {
  BattleUnit::initialize(reborn);
  createBuff(BUFF_SPELL_UNIT, FOREVER);
  phys_position = PhysicsLayer::convertToPhysics2D(position);
}

void MagicUnit::update(double dt) {
  dt *= speeder;
  if (!lifespan.deployed()) return advanceDeployment(dt);
  advanceAction(dt);
  if (isAlive() || state == STATE_DEAD_ATTACK) updateSkills(dt);
}

void MagicUnit::unitCome() {
  arrive();
  die();
}

// Unlike BattleUnit::die it leaves state and health alone, and it fires the event even when
// `silent` is set.
void MagicUnit::die(BattleUnit* /*by*/, bool /*silent*/) { engine().events().fireEvent(EVENT_UNIT_DEAD, *this); }

void MagicUnit::onActionFinished() {
  if (state == STATE_DYING) {
    setState(STATE_DEAD);
  } else if (isCasting()) {
    // The end of the cast clip also ends the unit, as its one purpose was the spell.
    endCastPhase();
    terminate();
  }
}

void RobotUnit::addEnergy(double amount, bool popup) {
  if (!gauges.overloaded()) BattleUnit::addEnergy(amount, popup);
}

}  // namespace tarvo
