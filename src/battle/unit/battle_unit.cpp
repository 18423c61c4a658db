// A unit's birth, its tick and its removal.
#include "battle/unit/battle_unit.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "base/mdebug.h"
#include "base/tile_map_data.h"
#include "battle/core/angles.h"
#include "battle/core/battle_events.h"
#include "battle/core/battle_observer.h"
#include "battle/core/battle_random.h"
#include "battle/physics/physics_layer.h"
#include "battle/stage/vector_math.h"
#include "battle/unit/camp_lords.h"
#include "battle/unit/unit_context.h"
#include "battle/unit/unit_data.h"
#include "battle/unit/unit_registry.h"
#include "config/config_reader.h"
#include "config/tables/anim_duration.h"
#include "config/tables/base_hp_config.h"
#include "config/tables/param_base_config.h"

namespace tarvo {
namespace {

constexpr std::string_view UNHURRIED_RESOURCE = "zsars";  // its attack plays at the speed it was drawn at

constexpr double BOSS_SCALE = 1.25;
constexpr double LINE_UP_DEPLOY_TIME = 0.2;  // where whole teams are laid out at once
// Room for the buffs that most units ever hold at once, so that their list does not grow step by step in the fight.
constexpr std::size_t FEW_BUFFS = 8;

double rowScale(const UnitInfoRow& row) { return row.scale > 0 ? row.scale / 10000.0 : 1; }

// Hands the old list's room, emptied, to the new one.
template <typename List>
void keepRoom(List& fresh, List& old) {
  old.clear();
  fresh.swap(old);
}

}  // namespace

void UnitLife::restart() {
  UnitLife fresh;
  keepRoom(fresh.transform_stack, transform_stack);
  keepRoom(fresh.death_skills, death_skills);
  keepRoom(fresh.extra_skills, extra_skills);
  keepRoom(fresh.actor_effects, actor_effects);
  keepRoom(fresh.buff_list, buff_list);
  *this = std::move(fresh);
}

void BattleUnit::noteScanFields() const { engine().physics().noteUnitChanged(*this); }

Camp campOf(const BattleUnit& unit) { return unit.camp; }
int entityIdOf(const BattleUnit& unit) { return unit.entity_id; }

BattleUnit::BattleUnit(UnitContext& engine, const Deployment& deployment)
    : Entity(engine, deployment.camp, deployment.card->res_name),
      base_property(deployment.card->baseProperty()),
      unit_type(deployment.card->unit_type),
      is_summoned(deployment.summoned),
      is_awakened(engine.campLords(camp).isAwakened(deployment.card->unit_id) && deployment.card->awakened_info),
      traced_(engine.tracing()),
      fury_grow(deployment.card->fury_grow),
      info(is_awakened ? deployment.card->awakened_info : deployment.card->info),
      data(deployment.card),
      master(deployment.master),
      born_direction(deployment.direction),
      born_position(PhysicsLayer::convertToPhysics2D(deployment.position)),
      deploy_extra_(deployment.deploy_extra) {
  position = deployment.position;
  direction = deployment.direction;
  std_degree = utils::directionToDegree(direction);
  screen_degree = utils::screenDirectionToDegree(direction);

  scale = deployment.scale * (isBoss() && !data->no_scale ? BOSS_SCALE : 1);
  scale *= rowScale(info->scale > 0 ? *info : *data->info);
  current_scale = scale;
  buff_list.reserve(FEW_BUFFS);  // kept through each rebirth

  if (is_summoned && camp == CAMP_ENEMY && engine.isTrialArena()) {
    const double strength = engine.trialSummonStrength();
    BaseProperty& own = data->editBaseProperty();
    own.hp *= strength;
    own.ad *= strength;
    own.ap *= strength;
  }
}

BattleUnit::~BattleUnit() = default;

void BattleUnit::initialize(bool reborn) {
  stopBuffClock();
  setCurrentSkill(current_skill, nullptr);  // before the life starts afresh without it
  restart();
  life_times_ = {};
  skill_queue.clear();
  buff_effects = {};
  motion_plan_ = {};
  noteScanFields();
  property_cache_.forgetSpeeds();
  velocity = {};
  terminated = false;
  blink_ = {};
  electric_hurt_time_ = 0;
  takeForm(*info);
  height = real_height * scale;

  health.start(startingHpLimit());
  // The card's rate lies on a line that the tick would read for it alone, each tick: the clock tells instead.
  if (base_property.hp_gain_rate <= 0) hp_gain_time = std::numeric_limits<double>::infinity();
  const CardVariables& carried = data->variables;
  // A trial's heroes, and a raid boss's units, start with the health their last fight left them.
  if ((engine().isTrialArena() || engine().mode() == MODE_BOSS) && carried.hp_ratio_realtime) {
    health.startAt(std::max(1.0, utils::round(*carried.hp_ratio_realtime * health.hp() / 10000)));
  }

  const bool line_up = engine().mode() == MODE_ARENA || engine().mode() == MODE_OPENER;
  life_times_.setDeployTime((line_up ? LINE_UP_DEPLOY_TIME : info->deploy_time / 1000.0) + deploy_extra_);
  favourite_tick = engine().random().between(0, TICK_PARTS - 1);
  if (info->auto_dir > 0) setStableDirection(camp == CAMP_PLAYER ? UP_RIGHT : DOWN_LEFT);
  traceBirth();

  if (reborn) {
    reinitializeSkills();
  } else {
    initSkills(cardSkills().skill_list);
  }
  neighbour_range = neighbourSearchRange();
  assassin_ = data->isAssassin();
  assassin_blinks_ = data->assassinBlinks();
  idle();
  if (engine().isTrialArena() && carried.energy_realtime) gauges.carryEnergy(*carried.energy_realtime);
  engine().events().fireEvent(EVENT_UNIT_BORN, *this);
}

void BattleUnit::takeForm(const UnitInfoRow& row) {
  info = &row;
  res_name = row.res_name;
  clips_ = engine().config().read(ANIM_DURATION_CONFIG, res_name);
  unhurried_attack_ = res_name == UNHURRIED_RESOURCE;
  race = row.race;
  mate = row.mate;
  property_cache_.formChanged();
  real_center = {static_cast<double>(row.center_x), static_cast<double>(row.center_y)};
  real_height = row.height > 0 ? row.height : 2 * row.center_y;
  resizeBody(scale);
}

void BattleUnit::resizeBody(double body_scale) {
  radius = info->collide_radius * body_scale * PHYS_RADIUS_SCALE;
  reach_agent_ = INVALID_RVO_INDEX;
  center = real_center * body_scale;
  engine().units().noteResized();
  engine().physics().noteResized(*this);
}

double BattleUnit::startingHpLimit() const {
  const ConfigReader& config = engine().config();
  double limit = base_property.hp;
  if (!isBase()) {
    limit *= engine().rankHpFactor();
  } else if (const BaseHpRow* row = config.read(BASE_HP_CONFIG, data->level)) {
    limit = limit * row->rate / 100;
  }
  if (engine().mode() == MODE_ARENA && !engine().isTrialArena()) {
    limit = limit * config.param(Param::ARENA_HP_PERCENT, 100) / 100;
  }
  return limit;
}

void BattleUnit::onAdded() { showOnBossPanel(); }

bool BattleUnit::hasBossPanel() const { return isBoss() && engine().mode() == MODE_BOSS; }

void BattleUnit::showOnBossPanel() const {
  if (hasBossPanel()) engine().observer().updateBossInfo(*this);
}

void BattleUnit::cue(UnitCue what) const { engine().observer().onUnitCue(*this, what); }

void BattleUnit::onRemoved() {
  removeAllSkills();
  removeAllBuffs();
  target = nullptr;
  killer = nullptr;
}

void BattleUnit::update(double dt) {
  advanceAction(dt);
  updateTimers(dt);
  regenerate(dt);
  if (stateIn(unitStates(STATE_DEAD, STATE_DYING, STATE_OUT))) return;  // not alive, and casting no death skill
  if (!lifespan.deployed()) return advanceDeployment(dt);

  if (fury_grow > 0) addFury(dt * getBuffFury());
  if (shield.timed()) updateShields(dt);
  castQueuedSkill();
  updateSkills(dt);
  think();
  updateLifeTime(dt);
  // In most ticks no buff needs its own: those are counted without a walk of the list.
  if (engine().runWithScene() || !buff_clock_.passQuietRound(dt)) updateBuffs(dt);
  if (!isAlive()) return;

  steer(dt);
  followAgent();
  health.holdOnAtZero();  // damage that leaves a busy unit at exactly 0 does not kill it
  traceState();
}

// Whether the global cool-down runs differs from unit to unit, so that a branch on it is often mispredicted: one that
// has run out is stepped by 0 rather than passed over, which leaves it exactly as it was, on a line the tick writes.
void BattleUnit::updateTimers(double dt) {
  global_cd -= dt * static_cast<double>(global_cd >= 0);
  if (is_in_hurt && (in_hurt_time -= dt) < 0) is_in_hurt = false;
  if (electric_hurt_time_ > 0 && (electric_hurt_time_ -= dt) <= 0 && state == STATE_HURT) idle();
  if (scaling_) scale_ramp_.elapsed += dt;
  if (motion.tickBlink(motion_plan_, dt)) blinkIn();
}

void BattleUnit::regenerate(double dt) {
  if ((hp_gain_time -= dt) >= 0) return;
  hp_gain_time = 1;
  if (!isAlive() || !health.regenerate(base_property.hp_gain_rate)) return;
  cue(UnitCue::HP_CHANGED);
}

void BattleUnit::advanceDeployment(double dt) {
  if (life_times_.deployFor(dt)) unitCome();
}

void BattleUnit::unitCome() {
  if (!isAlive()) return;
  announceArrivalToSkills();
  arrive();
  grantSpeed();

  BattleEventPool& events = engine().events();
  // A laid-out defence is no newcomer.
  if (camp != CAMP_ENEMY || engine().mode() != MODE_RESOURCE) events.fireEvent(EVENT_UNIT_ADD, *this);
  events.fireEvent(EVENT_UNIT_RELIVE, *this);
  events.fireEvent(EVENT_QTE_START, *this);
  cue(UnitCue::COME);
}

void BattleUnit::think() {
  const bool free = stateIn(unitStates(STATE_IDLE, STATE_WALK, STATE_CHARGING, STATE_HURT));
  if (!free || has(ControlEffect::DISABLE_AI) || engine().frozen()) return;

  const bool on_watch = engine().mode() == MODE_RESOURCE && camp != CAMP_PLAYER && !target;
  if (!on_watch || engine().ticks() % TICK_PARTS == favourite_tick) engine().mind().think(*this);
  if (health.hp() <= 0 && state == STATE_IDLE) dieAction();
}

void BattleUnit::updateLifeTime(double dt) {
  if (!lifespan.limited() || !isAlive()) return;
  if (life_times_.age(dt)) {
    setHp(0);
    dieAction();
    engine().events().fireEvent(EVENT_QTE_CANCEL, *this);
  }
  cue(UnitCue::LIFE_TIME_CHANGED);
}

std::string BattleUnit::getDebugDisplayName() const {
  return fmt::format("[{} {}]{}", static_cast<int>(camp), isAlive() ? " alive" : " death", res_name);
}

void BattleUnit::traceBirth() const {
  if (!traced_) return;
  mdebug::rtrace(fmt::format("unit {} deploys in {}, favourite tick {}, after {} draws", entity_id,
                             life_times_.deployTime(), favourite_tick, engine().random().draws()));
}

void BattleUnit::traceState() const {
  if (!traced_) return;
  mdebug::rtrace(fmt::format("camp {} unit {} at ({}, {}) {} ai {} frozen {} hp {} velocity ({}, {})",
                             static_cast<int>(camp), entity_id, phys_position.x, phys_position.y, stateName(state),
                             !has(ControlEffect::DISABLE_AI), engine().frozen(), health.hp(), velocity.x, velocity.y));
}

}  // namespace tarvo
