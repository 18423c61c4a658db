// The battle's screens. Scenes are opened by the battle loading (models/fight/battle_proxy.h), never directly.
#pragma once

#include <memory>

#include "battle/record/record_data.h"
#include "battle/unit/battle_statistics.h"
#include "frame/route.h"
#include "models/fight/fight_params.h"

namespace tarvo {

struct FightArgs {
  std::shared_ptr<Fight> fight;
};
using FightRoute = Route<FightArgs>;

inline constexpr FightRoute NORMAL_FIGHT_SCENE{"app.views.fight.NormalFightScene"};
inline constexpr FightRoute BOSS_FIGHT_SCENE{"app.views.fight.BossFightScene"};
inline constexpr FightRoute OPENER_FIGHT_SCENE{"app.views.fight.OpenerFightScene"};
// A match of a best of three (MasterArenaManagerProxy): the normal scene under a board of the matches won so far.
inline constexpr FightRoute MASTER_ARENA_FIGHT_SCENE{"app.views.fight.MasterArenaFightScene"};

// Between two matches of a best of three: the winner of each match so far, in the order played (true: the player's
// side), and a count of three seconds, after which the board closes itself.
struct MatchReportArgs {
  std::vector<bool> match_result;
  PlayerDesc player_desc;
  PlayerDesc enemy_desc;
};
inline constexpr Route<MatchReportArgs> MATCH_REPORT_BOARD{"app.views.fight.MatchReportBoard"};

// Replays, which the record loading opens (models/fight/record_loading.h): a real-time match's with both hands face up,
// the card-less one of arena and campaign-map battles, and its variant for one match of a best of three.
inline constexpr FightRoute REPLAY_FIGHT_SCENE{"app.views.fight.ReplayFightScene"};
inline constexpr FightRoute REPLAY_NO_CARD_SCENE{"app.views.fight.ReplayNoCardScene"};
inline constexpr FightRoute REPLAY_MASTER_ARENA_NO_CARD_SCENE{"app.views.fight.ReplayMasterArenaNoCardScene"};

// Over a finished replay: again, exit and the statistics.
struct ReplayOverArgs {
  bool result = false;          // the watched side won
  Callback<> fight_pause_cb{};  // none: home
  bool is_master_arena = false;
};
inline constexpr Route<ReplayOverArgs> REPLAY_OVER_LAYER{"app.views.fight.ReplayOverLayer"};

inline constexpr FightRoute FIGHT_BEGAN_LAYER{"app.views.fight.FightBeganLayer"};
inline constexpr FightRoute FIGHT_PAUSE_LAYER{"app.views.fight.FightPauseLayer"};
inline constexpr Route<FightResultArgs> FIGHT_WIN_LAYER{"app.views.fight.FightWinLayer"};
inline constexpr Route<FightResultArgs> FIGHT_LOSE_LAYER{"app.views.fight.FightLoseLayer"};
// A copy of one battle's statistics; none shows an empty list.
struct FightStatArgs {
  std::optional<StatisticRecord> stat_info;
  Camp local_camp = CAMP_PLAYER;  // shown on the left
};
inline constexpr Route<FightStatArgs> FIGHT_STAT_LAYER{"app.views.fightstat.FightStatLayer"};
// The matches of a best-of-three, in the order played.
struct MultiFightStatArgs {
  std::vector<StatisticRecord> stat_info;
  Camp local_camp = CAMP_PLAYER;
};
inline constexpr Route<MultiFightStatArgs> MULTI_FIGHT_STAT_LAYER{"app.views.fightstat.MultiFightStatLayer"};

struct BossWarningArgs {
  CardPtr unit_data;
};
inline constexpr Route<BossWarningArgs> BOSS_WARNING_LAYER{"app.views.fight.BossWarningLayer"};

struct UnitDetailArgs {
  CardPtr unit;
};
inline constexpr Route<UnitDetailArgs> UNIT_DETAIL_LAYER{"app.views.fight.UnitDetailLayer"};

}  // namespace tarvo
