// Every replay's way in: a record, read already or the last one saved on this device, is loaded behind the loading
// scene and played in the replay scene of its mode. The end panel offers it again, with the same arguments.
#pragma once

#include <cstdint>
#include <optional>

#include "battle/record/record_data.h"
#include "models/fight/routes.h"

namespace tarvo {

struct RecordLoadArgs {
  std::optional<RecordData> rec_data{};   // none: the last record saved on this device
  std::int64_t view_uid = 0;              // the watcher, who sees the battle from their own side if they fought it
  Callback<> fight_pause_cb{};            // leaving from the pause dialog and the end panel; none: home
  Callback<bool, Fight&> fight_end_cb{};  // in place of the end panel; `true` when the watched side won
  bool is_master_arena = false;           // one match of a best of three
};

// The scene and the limits of the clock that a record of the mode replays in.
struct ReplayScene {
  FightRoute scene;
  std::optional<BattleParamType> param_type{};  // none: the mode's own
};
ReplayScene replaySceneOf(BattleMode mode, bool is_master_arena);

// The record as it will play: watched by `view_uid`, or from the attacker's side in a campaign-map battle.
RecordData watchedRecord(RecordData record, std::int64_t view_uid);

// False, with a message to the player, when there is no record to play or it cannot load.
bool startRecordLoading(RecordLoadArgs args);
// The last record loaded, from its start, with the same callbacks. False when there was none.
bool replayLastRecord();

}  // namespace tarvo
