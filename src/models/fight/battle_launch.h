// How a mode starts its battles and brings the player back. The mode describes its battle (the scenery of a map style,
// a level row, its callbacks and extras) and where the way back leads; the launcher saves the screens to return to,
// starts the battle behind the loading scene, and lets the defeat screen retry with a fresh copy of the same launch.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "frame/route.h"
#include "models/fight/fight_params.h"
#include "models/fight/routes.h"
#include "models/loading/loading_task.h"

namespace tarvo {

struct LevelInfoRow;

// Where the way out of a battle leads: the result screens and the pause dialog's exit.
struct BattleReturn {
  std::optional<ViewRequest> next_view{};  // by default home
  // The screens on show as the battle starts are saved, and the way back reopens them in place of `next_view`.
  bool save_ui_state = false;

  // For the mode's own result screens.
  FightResultArgs resultArgs() const { return {.next_view = next_view, .resume = save_ui_state}; }
};

// What a level row gives its battle.
struct LevelRules {
  bool mode_by_row = true;              // MODE_PVE_WAVE for a level fought in waves, else MODE_PVE
  bool stars = false;                   // the level's three stars
  bool stories = true;                  // its stories
  bool keep_once_events = false;        // the scripted events marked "_once"
  std::optional<int> scripted_up_to{};  // only levels of ids up to this one have scripted events
};

struct BattleLaunch {
  FightRoute scene = NORMAL_FIGHT_SCENE;
  FightParams params{};
  BattleReturn back{};
  bool build_decks = true;
  bool retry = true;  // false hides the defeat screen's retry
};

// The description of a battle of this mode, in the scenery of a map style around a tile map.
FightParams styledParams(BattleMode mode, BattleParamType type, MapStyleId style, std::string_view bg_tmx = TMX_PVE);

// The battle of a level: its mode, chapter and NPC deck, its stories, its scripted events with the boss warning, its
// stars, and the enemy's description by the level's face. Fails for a level that has no row.
Result<> takeLevel(FightParams& params, int level_id, const LevelRules& rules = {});
// The scripted events of a level, and the warning of its NPC deck's boss after them.
std::vector<OpenerStep> levelScript(const LevelInfoRow& level, const LevelRules& rules = {});
std::vector<FightTaskData> levelStars(const LevelInfoRow& level);
// The level's face: the name and icon of its hero. Empty for a level without one.
PlayerDesc levelFaceDesc(const LevelInfoRow& level);

// Starts the battle: saves the screens when the way back asks for it, loads behind the loading scene and closes the
// layers. Unless the mode gives its own, the pause dialog's exit takes the way back, and the defeat screen's retry
// launches a fresh copy of this launch. False, with a message to the player, when the battle cannot start; the screens
// saved for it are dropped then.
bool launchBattle(BattleLaunch launch);
// A ranked match: its scene opens once `all_load` (BattleProxy::startRtsFightLoading) has heard from the server too. A
// match is never retried.
bool launchMatch(BattleLaunch launch, LoadingTask all_load);
// The same behind the loading already on show, as the opening battle follows the login's: the battle is its next scene.
// Answers what the loading preloads for it, also when it cannot start.
LoadingTask launchInLoading(BattleLaunch launch);
// Through the loading scene to where the way back leads.
void leaveBattle(const BattleReturn& back);

}  // namespace tarvo
