/*
 * Builds a replay's parameters from its record, settling the mode first because the parameter row
 * is chosen by it.
 */
#include "battle/match/battle_params.h"

namespace tarvo {
namespace {

// The parameter row that each mode's battles are started with.
BattleParamType paramTypeOf(BattleMode mode) {
  switch (mode) {
    case MODE_ARENA:
      return BATTLE_PARAM_ARENA;
    case MODE_REALTIME_REPLAY:
      return BATTLE_PARAM_REALTIME;
    case MODE_BOSS:
      return BATTLE_PARAM_BOSS;
    case MODE_OPENER:
      return BATTLE_PARAM_OPENER;
    case MODE_HERO_SHOW:
      return BATTLE_PARAM_HERO_SHOW;
    case MODE_FIGHT_FOREVER:
      return BATTLE_PARAM_FIGHT_FOREVER;
    default:
      return BATTLE_PARAM_PVE;
  }
}

}  // namespace

BattleParams replayParams(RecordData record) {
  BattleParams params;
  // Left as MODE_REALTIME, a ranked record would get the PVE row, and the recorder would send
  // plays instead of recording them.
  params.mode = record.mode == MODE_REALTIME ? MODE_REALTIME_REPLAY : record.mode;
  params.battle_param_type = paramTypeOf(params.mode);
  params.map = record.map;
  // Moved only now, after mode and map have been read from it; its presence makes replay() true.
  params.record_input = std::move(record);
  return params;
}

}  // namespace tarvo
