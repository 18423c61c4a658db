/*
 * Turns a mode's launch description into a loading battle and fills in what the mode left open:
 * retry, pause and the way back. The launch functions all pass through firstStart, which may save
 * the UI state, and then start, which completes the parameters and hands them to a loader.
 * takeLevel comes before that, filling the parameters from a level's config rows.
 */
#include "models/fight/battle_launch.h"

#include <functional>

#include <fmt/format.h>

#include "config/config_reader.h"
#include "config/table_lookups.h"
#include "config/tables/hero_data_config.h"
#include "config/tables/level_info_config.h"
#include "config/tables/npc_deck_config.h"
#include "config/tables/unit_info_config.h"
#include "models/fight/battle_proxy.h"
#include "models/home/routes.h"
#include "models/loading/routes.h"
#include "models/screens/ui_manager_proxy.h"

namespace tarvo {
namespace {

constexpr int WAVE_BATTLE = 3;

int faceOf(const LevelInfoRow& level) { return level.level_logo.integer(1); }

// The level's logo number is a hero id, so the unit is reached in two steps, and a missing row at
// either gives null.
const UnitInfoRow* faceUnit(const LevelInfoRow& level) {
  const HeroDataRow* hero = configReader().read(HERO_DATA_CONFIG, faceOf(level));
  return hero ? configReader().read(UNIT_INFO_CONFIG, hero->unit_id) : nullptr;
}

// How the battle is loaded: a plain battle, or a match that waits for the server too.
using Loader = std::function<bool(const FightRoute& scene, FightParams params, bool build_decks)>;

bool loadBattle(const FightRoute& scene, FightParams params, bool build_decks) {
  return retrieveBattleProxy().startFightLoading(scene, std::move(params), build_decks);
}

// Declared ahead because start and retryOf refer to each other.
bool start(BattleLaunch launch, bool holds_ui_state, const Loader& load);

// Each retry starts from the launch as the mode made it, untouched by the loadings before it.
RetryCallback retryOf(const BattleLaunch& launch, bool holds_ui_state) {
  // The launch is captured by value while its retry callback is still empty, so every retry passes
  // through start and builds the next one itself. A retry loads through loadBattle, whichever
  // loader the first start used.
  return {retrieveBattleProxy(), [launch, holds_ui_state] {
            retrieveUIManagerProxy().closeAllLayer();
            return start(launch, holds_ui_state, loadBattle);
          }};
}

// `holds_ui_state`: the newest saved UI state is this battle's way back.
bool start(BattleLaunch launch, bool holds_ui_state, const Loader& load) {
  FightParams& params = launch.params;
  const BattleReturn back = launch.back;
  if (!launch.retry) {
    params.result_args.retry_enabled = false;
  } else if (!params.fight_retry_cb && !params.result_args.again_func_cb) {
    // Set only when the mode brought neither a retry nor an again callback of its own.
    params.fight_retry_cb = retryOf(launch, holds_ui_state);
  }
  // The callback takes its own copy of the way back, since it runs long after this launch is gone.
  if (!params.fight_pause_cb) params.fight_pause_cb = {retrieveBattleProxy(), [back](Fight&) { leaveBattle(back); }};
  if (!params.result_args.next_view) params.result_args.next_view = back.next_view;
  params.result_args.resume = params.result_args.resume || back.save_ui_state;

  // Only the parameters are moved out here; the scene and the deck flag are separate fields of the
  // launch and stay valid.
  if (!load(launch.scene, std::move(params), launch.build_decks)) {
    // Nobody takes that way back now: a first launch stays where it was, and a failed retry has gone home.
    if (holds_ui_state) retrieveUIManagerProxy().dropUIState();
    return false;
  }
  // Closed only once loading has begun, so a failed first launch leaves the open layers in place.
  retrieveUIManagerProxy().closeAllLayer();
  return true;
}

// The UI state is saved before loading, and start is told whether that really happened, so a
// failure drops only a state pushed here.
bool firstStart(BattleLaunch launch, const Loader& load) {
  const bool saved = launch.back.save_ui_state && retrieveUIManagerProxy().pushUIState();
  return start(std::move(launch), saved, load);
}

}  // namespace

FightParams styledParams(BattleMode mode, BattleParamType type, MapStyleId style, std::string_view bg_tmx) {
  return {.battle = {.mode = mode, .battle_param_type = type, .map = styledMap(style, bg_tmx)}};
}

std::vector<OpenerStep> levelScript(const LevelInfoRow& level, const LevelRules& rules) {
  std::vector<OpenerStep> script;
  // Without a limit every level is scripted; a limit of 10 includes level 10 and leaves out 11.
  // The boss warning below ignores the limit and comes after the level's own steps.
  const bool scripted = !rules.scripted_up_to || level.level_id <= *rules.scripted_up_to;
  if (const std::vector<OpenerStep>* steps = scripted ? configReader().read(OPENER_CONFIG, level.level_id) : nullptr) {
    for (const OpenerStep& step : *steps) {
      if (rules.keep_once_events || step.event.find("_once") == std::string::npos) script.push_back(step);
    }
  }
  const NpcDeckRow* npc_deck = configReader().read(NPC_DECK_CONFIG, level.npc_deck_id);
  if (npc_deck && npc_deck->boss_id > 0) {
    // A copy, so that the boss id is not written into the shared step.
    OpenerStep warning = OpenerConfig::BOSS_WARN_CONFIG;
    warning.trigger_param = npc_deck->boss_id;
    script.push_back(std::move(warning));
  }
  return script;
}

std::vector<FightTaskData> levelStars(const LevelInfoRow& level) {
  return {{.id = 1, .value = 0, .warn_value = 50},
          {.id = 2, .value = level.card_num, .warn_value = 3},
          {.id = 3, .value = level.time, .warn_value = 10}};
}

PlayerDesc levelFaceDesc(const LevelInfoRow& level) {
  const UnitInfoRow* face = faceUnit(level);
  if (!face) return {};
  return {.nick = face->name, .icon = face->icon_res, .image = faceOf(level)};
}

// A missing level fails before anything in params is changed. Afterwards only the parts that the
// rules ask for are overwritten, and the mode's stories and enemy description survive when the
// level has none to offer.
Result<> takeLevel(FightParams& params, int level_id, const LevelRules& rules) {
  const LevelInfoRow* level = configReader().read(LEVEL_INFO_CONFIG, level_id);
  if (!level) return Failure{fmt::format("pve level {} not exist, check it again!", level_id)};
  BattleParams& battle = params.battle;
  if (rules.mode_by_row) battle.mode = level->battle_type == WAVE_BATTLE ? MODE_PVE_WAVE : MODE_PVE;
  battle.chapter_id = level->level_id;
  params.deck_id = level->npc_deck_id;
  if (rules.stars) params.task_data = levelStars(*level);
  if (rules.stories) {
    std::vector<LevelStoryRow> stories;
    for (const LevelStoryRow* story : LevelStoryConfig::getStorysByLevelId(configReader(), level->level_id))
      stories.push_back(*story);
    if (!stories.empty()) params.story_data = std::move(stories);
  }
  params.script_config = levelScript(*level, rules);
  if (PlayerDesc face = levelFaceDesc(*level); !face.nick.empty()) battle.enemy_desc = std::move(face);
  return {};
}

bool launchBattle(BattleLaunch launch) { return firstStart(std::move(launch), loadBattle); }

bool launchMatch(BattleLaunch launch, LoadingTask all_load) {
  // A retry would go through loadBattle, without the task that a match waits for.
  launch.retry = false;
  // Capturing by reference works because the loader runs before firstStart returns. It moves the
  // task away, so it can serve one call only.
  return firstStart(std::move(launch), [&all_load](const FightRoute& scene, FightParams params, bool build_decks) {
    return retrieveBattleProxy().startRtsFightLoading(scene, std::move(params), build_decks, std::move(all_load));
  });
}

// Hands back the loading work for the caller to run. The outcome of the start is not reported, and
// the launch's deck flag has no effect here.
LoadingTask launchInLoading(BattleLaunch launch) {
  LoadingTask preload{};
  firstStart(std::move(launch), [&preload](const FightRoute& scene, FightParams params, bool) {
    return retrieveBattleProxy().loadIntoLoading(scene, std::move(params), preload);
  });
  return preload;
}

// Without a next view the way leads to the home scene.
void leaveBattle(const BattleReturn& back) {
  openView(LOADING_SCENE, {back.next_view.value_or(HOME_SCENE.with()), back.save_ui_state});
}

}  // namespace tarvo
