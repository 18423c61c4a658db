// Everything that a battle is built from, besides the tables and the map. The engine keeps its own copy.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/geometry.h"
#include "battle/core/battle_define.h"
#include "battle/deck/camp_setup.h"
#include "battle/deck/npc_deck_data.h"
#include "battle/record/record_data.h"

namespace tarvo {

// A unit of a resource point's defence layout.
struct LayoutUnit {
  UnitData unit_data;
  Vec2 tile_pos = {};
  int tile_size = 1;  // the side of its footprint, in tiles
};

struct CopiesInfo {
  int copies_type = 0;
  bool rune_copies = false;
};

struct BattleParams {
  static constexpr int DEFAULT_MIN_STAGE = 3;

  BattleMode mode = MODE_PVE;
  // None where the parameter table has no row for the battle, as in the defence editor: no time limit, no dealing.
  std::optional<BattleParamType> battle_param_type = BATTLE_PARAM_PVE;
  // The engine has no clock: pass the match's seed, or else the time.
  std::int64_t random_seed = 0;
  MapResources map = {};  // copied into the record

  // The attacker and the defender, on both clients of a ranked match.
  CampSetup player = {};
  CampSetup enemy = {};
  std::optional<RobotMode> robot_pk_type = {};

  // MODE_REALTIME.
  bool is_mirror = false;  // the local player defends
  // The lower rank stage of the two players, which scales hit points. 0 for card drafting, which has no scaling.
  int min_stage = DEFAULT_MIN_STAGE;

  // MODE_PVE_WAVE and MODE_HERO_SHOW: the level whose waves come.
  std::optional<int> chapter_id = {};
  // MODE_FIGHT_FOREVER.
  int start_wave = 1;
  // MODE_BOSS: the boss team.
  NpcDeckData npc_deck_data = {};
  // MODE_NEW_RESOURCE: the defence lines, in the order they come.
  std::vector<std::vector<UnitData>> enemy_deck_param = {};
  // MODE_RESOURCE: the layout attacked, and the attacker's level, which gives the starting power.
  std::vector<LayoutUnit> defence_layout = {};
  int player_level = 1;

  // MODE_ARENA, in a trial expedition.
  bool is_trial_arena = false;
  int trial_id = 0;
  double trail_extra_radio = 1;  // on the strength of the enemy's summons

  CopiesInfo copies_info = {};

  // The players' descriptions, for the record.
  PlayerDesc player_desc = {};
  PlayerDesc enemy_desc = {};
  // Replays this record: seed, view, robots, decks and lords then come from it.
  std::optional<RecordData> record_input = {};

  bool replay() const { return record_input.has_value(); }
};

// The parameters that replay a record, on the map that its `map.bg_tmx` names.
BattleParams replayParams(RecordData record);

}  // namespace tarvo
