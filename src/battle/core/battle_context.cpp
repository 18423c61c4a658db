/*
 * Sets up the state that a battle's parts share, with a silent observer in place from the start,
 * and settles which camps cast ultimates by themselves.
 */
#include "battle/core/battle_context.h"

#include "base/mdebug.h"
#include "battle/core/battle_observer.h"

namespace tarvo {

BattleContext::BattleContext(const ConfigReader& config, std::shared_ptr<const TileMapData> tile_map, Start start)
    : config_(config),
      tile_map_(std::move(tile_map)),
      mode_(start.mode),
      view_(start.view),
      trial_arena_(start.trial_arena),
      trial_summon_strength_(start.trial_summon_strength),
      observer_(&nobody()),
      time_limit_(start.time_limit) {
  readTraceSwitches();
}

void BattleContext::readTraceSwitches() {
  // Taken before the switches are read, so that a change in between leaves an old mark here and
  // the next call reads again.
  const mdebug::Mark mark = mdebug::mark();
  if (mark == trace_mark_) return;
  trace_mark_ = mark;
  const mdebug::Switches switches = mdebug::current();
  tracing_ = switches.REAL_TIME_DEBUG;
  tracing_hits_ = switches.do_calculate_log;
}

BattleContext::~BattleContext() = default;

bool BattleContext::isAutoSkill(Camp camp) const {
  // Tested first: in these battles even the enemy camp's ultimates don't fire on their own.
  if (isRanked() || hasRobot()) return false;
  // The trial's switch is the player's: the rival's line-up casts by itself either way.
  if (isTrialArena()) return camp != CAMP_PLAYER || autoFightEnabled();
  // Elsewhere the player's camp casts by itself only in MODE_ARENA.
  return camp != CAMP_PLAYER || mode() == MODE_ARENA;
}

BattleObserver& BattleContext::nobody() {
  static BattleObserver observer;  // has no state
  return observer;
}

}  // namespace tarvo
