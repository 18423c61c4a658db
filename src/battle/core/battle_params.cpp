/*
 * Builds the parameters that play a recorded battle again, carrying the record along as input.
 */
#include "battle/core/battle_params.h"

namespace tarvo {

BattleParams replayParams(RecordData record) {
  BattleParams params;
  params.mode = record.mode == MODE_REALTIME ? MODE_REALTIME_REPLAY : record.mode;
  // Tests the converted mode, so MODE_REALTIME needs no case.
  switch (params.mode) {
    case MODE_ARENA:
      params.battle_param_type = BATTLE_PARAM_ARENA;
      break;
    case MODE_REALTIME_REPLAY:
      params.battle_param_type = BATTLE_PARAM_REALTIME;
      break;
    default:
      params.battle_param_type = BATTLE_PARAM_PVE;
  }
  params.map = record.map;
  // Moved last: the mode and map are read from the record above.
  params.record_input = std::move(record);
  return params;
}

}  // namespace tarvo
