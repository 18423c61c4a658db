/*
 * Turns a record into battle parameters and starts its loading in the scene that suits its mode.
 * The record comes from the arguments or from the local file, and the arguments are remembered so
 * that the same replay can be started again. Leaving and ending are wired to the caller's
 * callbacks, with home and the end panel as the defaults.
 */
#include "models/fight/record_loading.h"

#include "base/files.h"
#include "base/log.h"
#include "base/resources.h"
#include "battle/record/record_text.h"
#include "config/client_localize.h"
#include "frame/prompts.h"
#include "models/fight/battle_proxy.h"
#include "models/fight/fight.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"

namespace tarvo {
namespace {

constexpr std::string_view LOCAL_RECORD = "record_data.json";

// An absent or unreadable file gives nothing, just as text that yields no record does.
std::optional<RecordData> localRecord() {
  const std::optional<std::string> text = readFile(resources().writablePath() / LOCAL_RECORD);
  if (!text) return std::nullopt;
  return recordFromText(*text);
}

void goHome() { openView(LOADING_SCENE, {HOME_SCENE.with()}); }

}  // namespace

// Where no parameter type is named, the one that replayParams() set stays in force.
ReplayScene replaySceneOf(BattleMode mode, bool is_master_arena) {
  switch (mode) {
    case MODE_BOSS:
      return {BOSS_FIGHT_SCENE};
    case MODE_ARENA:
      return {is_master_arena ? REPLAY_MASTER_ARENA_NO_CARD_SCENE : REPLAY_NO_CARD_SCENE, BATTLE_PARAM_ARENA};
    case MODE_RESOURCE:
    case MODE_NEW_RESOURCE:
      return {REPLAY_NO_CARD_SCENE};
    case MODE_REALTIME_REPLAY:
      return {REPLAY_FIGHT_SCENE, BATTLE_PARAM_REALTIME};
    default:
      return {NORMAL_FIGHT_SCENE};
  }
}

RecordData watchedRecord(RecordData record, std::int64_t view_uid) {
  record.setViewByUID(view_uid);
  // In these two modes the side is fixed after the watcher is set, so the attacker's view wins
  // whoever watches.
  if (record.mode == MODE_RESOURCE || record.mode == MODE_NEW_RESOURCE) record.watched_from = VIEW_ATTACK;
  return record;
}

bool startRecordLoading(RecordLoadArgs args) {
  // This is a copy, so moving the record away below leaves the one in `args` whole.
  std::optional<RecordData> record = args.rec_data ? args.rec_data : localRecord();
  if (!record) {
    logWarn("there is no record to replay");
    floatMsg(tr("NO_REPLAY"));
    return false;
  }
  // Stored as given: when the record came from the file, `rec_data` stays empty and a repeat reads
  // the file again. It is also stored before loading starts, so a failed start can be repeated.
  retrieveBattleProxy().setLastFightData(args);
  const ReplayScene replay = replaySceneOf(record->mode, args.is_master_arena);
  FightParams params{.battle = replayParams(watchedRecord(std::move(*record), args.view_uid))};
  if (replay.param_type) params.battle.battle_param_type = *replay.param_type;
  // Copied on its own because both callbacks below outlive `args`; the end panel gets the same way
  // out as the pause dialog.
  const Callback<> pause = args.fight_pause_cb;
  params.fight_pause_cb = {retrieveBattleProxy(), [pause](Fight&) {
                             if (pause) return pause();
                             goHome();
                           }};
  params.result_args.retry_enabled = false;
  if (args.fight_end_cb) {
    // The caller's callback takes the panel's place entirely, so `pause` then serves the pause
    // dialog alone.
    params.fight_end_cb = args.fight_end_cb;
  } else {
    params.fight_end_cb = {retrieveBattleProxy(), [pause, master = args.is_master_arena](bool won, Fight&) {
                             openView(REPLAY_OVER_LAYER,
                                      {.result = won, .fight_pause_cb = pause, .is_master_arena = master});
                           }};
  }
  return retrieveBattleProxy().startFightLoading(replay.scene, std::move(params), false);
}

bool replayLastRecord() {
  const std::optional<RecordLoadArgs> last = retrieveBattleProxy().getLastFightData();
  // `last` is a local copy, so startRecordLoading() can store the arguments anew while it works
  // from them.
  return last && startRecordLoading(*last);
}

}  // namespace tarvo
