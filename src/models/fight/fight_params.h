// How a mode describes a battle: what the simulation is built from, and what the loading and the screens add to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "battle/core/display_define.h"
#include "battle/match/battle_params.h"
#include "config/tables/level_story_config.h"
#include "config/tables/opener_config.h"
#include "frame/route.h"
#include "models/fight/fight_extras.h"

namespace tarvo {

class Fight;

inline constexpr std::string_view TMX_PVE = "tmx/tarvo_battle_pve.tmx";
inline constexpr std::string_view TMX_ARENA = "tmx/tarvo_battle_arena.tmx";
inline constexpr std::string_view TMX_RESOURCE = "tmx/tarvo_battle_resource.tmx";
inline constexpr std::string_view TMX_BOSS = "tmx/tarvo_boss.tmx";
inline constexpr std::string_view TMX_FIGHT_FOREVER = "tmx/tarvo_fightforever.tmx";

// A tile map in the scenery of a map style.
MapResources styledMap(MapStyleId style, std::string_view bg_tmx = TMX_PVE);

// One condition of a level's three stars.
struct FightTaskData {
  int id = 0;
  int value = 0;
  int warn_value = 0;
};

// Where the victory and defeat screens lead.
struct FightResultArgs {
  std::optional<ViewRequest> next_view{};  // by default home
  bool resume = false;                     // after a defeat: back to the saved screens, if there are any
  bool retry_enabled = true;
  Callback<> again_func_cb{};  // the retry button; it goes before the battle's `fight_retry_cb`
};

// Answers whether the retry has started; after that the button does nothing.
struct RetryCallback {
  OwnerRef owner{};
  std::function<bool()> function{};

  explicit operator bool() const { return function && owner.alive(); }
};

struct FightParams {
  // A seed of 0 is replaced by the time; what is left empty of the two sides is filled by `buildDecks`.
  BattleParams battle{};

  std::optional<int> deck_id{};  // the enemy's NPC deck
  // The enemy's level: a PvE battle against given cards has the rival lord at it; the campaign map's resource
  // battles carry the level of the point fought over.
  int enemy_level = 1;

  std::vector<FightTaskData> task_data{};
  std::optional<std::vector<LevelStoryRow>> story_data{};
  std::vector<OpenerStep> script_config{};

  // Without it the default victory or defeat screen opens, with `result_args`.
  Callback<bool, Fight&> fight_end_cb{};
  // The player quits from the pause dialog; without it they go home.
  Callback<Fight&> fight_pause_cb{};
  RetryCallback fight_retry_cb{};
  Callback<> fight_lose_confirm_cb{};
  FightResultArgs result_args{};

  // The name under which the speed is remembered; without one there is no speed button outside the arena.
  std::string game_speed_sys_name{};

  // What only this mode has (fight_extras.h).
  FightExtras extras{};
};

}  // namespace tarvo
