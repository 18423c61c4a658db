// What a unit plays, how fast it acts and how large it is.
#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "battle/core/angles.h"
#include "battle/core/battle_observer.h"
#include "battle/core/buff_ids.h"
#include "battle/physics/physics_layer.h"
#include "battle/unit/battle_unit.h"
#include "battle/unit/unit_context.h"
#include "config/tables/anim_duration.h"

namespace tarvo {
namespace {

// Tells the compiler that a test follows no pattern, so that it tests the whole at once where it would branch on each
// of its parts in turn.
#ifdef __clang__
#define UNPREDICTABLE(test) __builtin_unpredictable(test)
#else
#define UNPREDICTABLE(test) (test)
#endif

constexpr double UNLISTED_CLIP_DURATION = 0.5;  // so that an action the table lacks still ends
constexpr double ELECTRIC_HURT_TIME = 0.26;
constexpr double ELECTRIC_HOLD_TIME = 0.2;
constexpr double BASE_ATTACK_SPEED = 1.2;
constexpr double MIN_ATTACK_SPEED = 0.05;  // at 0 or below an attack would never end

const AnimClip* findClip(const BattleUnit& unit, std::string_view word) {
  const AnimDurationRow* row = unit.clips();
  return row ? row->actions.find(word) : nullptr;
}

double clipDuration(const BattleUnit& unit, std::string_view word) {
  const AnimClip* clip = findClip(unit, word);
  if (clip && clip->duration) return *clip->duration;
  if (clip) {
    logError("nil action duration in table AnimDuration puppetName -> {}", unit.res_name);
    logError("nil action duration in table AnimDuration action_name -> {}", word);
  }
  return UNLISTED_CLIP_DURATION;
}

std::string clipName(std::string_view res_name, std::string_view word, Direction direction) {
  return fmt::format("{}_{}_{}", res_name, word, directionName(direction));
}

Direction asShown(const UnitContext& engine, Direction direction) {
  return engine.needMirror() ? utils::getMirrorDirection(direction) : direction;
}

}  // namespace

Vec2 BattleUnit::getMirrorPosition(Vec2 stage_point) const {
  return engine().needMirror() ? engine().getMirrorPosition(stage_point) : stage_point;
}

Direction BattleUnit::getDirection() const { return asShown(engine(), direction); }

std::string BattleUnit::getDirectedActionName(std::string_view word) const {
  return clipName(res_name, word, getDirection());
}

std::string BattleUnit::actionName() const {
  return clipName(res_name, action.word,
                  action.fixed_direction ? action.direction : asShown(engine(), action.direction));
}

void BattleUnit::setAction(const ActionRequest& request) {
  if (request.word == "cheer") {
    if (clips_ && clips_->no_cheer) return;
    if (!findClip(*this, "cheer")) return setAction({.word = "idle", .loop = true, .force = request.force});
  }
  if (actor_freezed && !request.force) return;

  const Direction facing = request.direction.value_or(direction);
  const bool fixed = request.direction.has_value();
  action.loop = request.loop;
  if (request.loop && facing == action.direction && fixed == action.fixed_direction && request.word == action.word) {
    return;
  }

  action.word = request.word;
  action.walks = request.word == WALK_LOOP.word;
  action.direction = facing;
  action.fixed_direction = fixed;
  action.elapsed = request.restart ? 0 : std::max(0.0, action.elapsed - action.duration);
  const double action_speeder = calcSpeeder(request.attack);
  if (request.loop) {
    action.duration = 0;
  } else {
    const double duration = request.duration ? *request.duration : clipDuration(*this, request.word);
    action.duration = duration * getAnimTimeFactor(action_speeder);
  }
  if (!request.quiet) engine().observer().onStartNewAction(*this, action_speeder);
}

// Whether a unit's clock runs differs from unit to unit, tick after tick, so that a branch on it is often mispredicted:
// a clock that stands adds nothing, and only an action's end branches. The step is scaled by 1 or 0 rather than
// chosen, which the compiler would make a branch again; either way the sum is exact, as is adding 0.
void BattleUnit::advanceAction(double dt) {
  const bool runs = !action.loop & !actor_freezed & !action.word.empty();
  double elapsed = action.elapsed + dt * static_cast<double>(runs);
  const bool ends = runs & (action.duration > 0) & (elapsed > action.duration);
  if (UNPREDICTABLE(ends)) {
    elapsed -= action.duration;
    onActionFinished();
  }
  // Last, so that whatever action follows starts with the overshoot already played.
  action.elapsed = elapsed;
}

void BattleUnit::onActionFinished() {
  if (state == STATE_DYING) {
    setState(STATE_DEAD);
    terminate();
  } else if (isCasting() && current_skill) {
    endCastPhase();
  } else {
    idle();
  }
  if (!betweenCastPhases()) cue(UnitCue::ACTION_FINISHED);
}

void BattleUnit::idle() {
  if (!isAlive() || state == STATE_IDLE) return;
  setState(STATE_IDLE);
  motion.stop();
  setAction(IDLE_LOOP);
}

void BattleUnit::hurt(bool electric) {
  if (!isAlive()) return;
  interruptCurrentSkill();
  if (electric && !has(ControlEffect::BUILDING)) {
    electric_hurt_time_ = ELECTRIC_HURT_TIME;
    cue(UnitCue::ELECTRIC_HURT);
    createBuff(BUFF_ELECTRIC_HURT, ELECTRIC_HOLD_TIME);
  } else {
    setAction({.word = "hurt", .restart = true});
  }
  setState(STATE_HURT);
  motion.stop();
}

void BattleUnit::cheer() {
  const auto facing = isBase() ? std::nullopt : std::optional(DOWN);
  endBattleWith({.word = "cheer", .loop = true, .force = true, .direction = facing});
}

void BattleUnit::lose() {
  if (isBase()) return endBattleWith({.word = "die", .force = true});
  endBattleWith({.word = "idle", .loop = true, .force = true, .direction = DOWN});
}

void BattleUnit::endBattleWith(const ActionRequest& pose) {
  if (!isAlive()) return;
  setState(STATE_GAME_OVER);
  motion.stop();
  setAction(pose);
}

double BattleUnit::getSpeed() const {
  if (state == STATE_CHARGING) return COMMON_CHARGE_SPEED;
  return base_property.speed * PHYS_SPEED_SCALE * speeder * getMoveSpeedFactor() *
         (1 + base_property.extra_move_speed_ratio / 10000);
}

double BattleUnit::getAttackSpeedFactor() const {
  double factor = buffedAttackSpeed(unhurried_attack_ ? speeder : BASE_ATTACK_SPEED * speeder);
  factor *= 1 + mark_list.ratio1(Mark::ATTACK_SPEED_AND_WEAK);
  factor += factor * std::max(0.0, (1 - hpRatio()) * offence.lost_hp_to_attack_speed_ratio);
  factor += factor * base_property.atk_speed_acc_ratio / 10000;
  return std::clamp(factor, MIN_ATTACK_SPEED, MAX_ATTACK_SPEED);
}

void BattleUnit::resetScale(double new_auto_scale) {
  if (!isAlive()) return;
  auto_scale = new_auto_scale;
  current_scale = getScale();
  resizeBody(current_scale);
  rescaleSkills();
  cue(UnitCue::SCALE_CHANGED);
  engine().physics().simulator().setAgentRadius(rvo_index, radius);
}

}  // namespace tarvo
