// The ranked screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/lifetime.h"
#include "battle/record/record_data.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"

namespace tarvo {

// What one side's standing was before and after a match.
struct OverInfoVO {
  int total_score = 0;  // before
  int stage = 1;
  int score = 0;  // inside the stage
  int score_change = 0;
  int is_win = 0;  // 1 won, 0 lost, else a draw
  int honor = 0;
  int consecutive_win_times = 0;
  int consecutive_win_score = 0;
  int win_reward_times_daily = 0;
  int total_score_after_fight = 0;
  int stage_after_fight = 1;
  int score_after_fight = 0;

  bool operator==(const OverInfoVO&) const = default;
};

// One side of a stored match.
struct ReportSide {
  std::int64_t uid = 0;
  std::string name;
  int image = 0;  // packed head; 0 for none
  std::string icon;
  int rank = 0;
  int ui_rank_stage = 1;
  int role_id = 0;
  int server_id = 0;
  std::vector<std::pair<int, int>> cards;  // card id and gradation step
  OverInfoVO over_info;
};

// One stored ranked match.
struct QualifyingReport {
  std::int64_t seq = 0;
  std::int64_t time = 0;
  std::int64_t win_uid = 0;  // 0 for a draw
  int duration = 0;          // seconds
  ReportSide attack;
  ReportSide defend;
  int rank = 1;  // the higher stage of the two
};

struct QualifyingRecordArgs {
  std::vector<QualifyingReport> reports;
};

// The season so far, from the settlement reply.
struct QualifyingOverViewArgs {
  int rank_in_global = 0;
  int play_times = 0;
  int win_times = 0;
  int consecutive_win_times = 0;
  int win_rate = 0;  // hundredths of a per cent
  int highest_stage = 1;
  std::int64_t count_down = 0;  // seconds left in the season
};

// The season that has just ended, as its settlement tells it. A stage of 0 reads as the first.
struct QualifyingSeasonArgs {
  int highest_stage = 1;
  int last_stage = 1;  // at the season's end
  int cur_stage = 1;   // as received
  int games = 0;
  int highest_consective_win = 0;
  std::int64_t start_time = 0;
  std::int64_t end_time = 0;
  int score = 0;  // not shown
};

// The ended season's reward: the stage it was given for and the items received.
struct QualifyingAwardArgs {
  int stage = 1;
  int score = 0;  // a star for every hundred, rounded up
  ItemList item_list;
};

// Over a finished replay: who won, and where exit leads.

struct QualifyingTVArgs {
  std::optional<int> stage;
  std::optional<int> page;
};

struct QualifyingChestArgs {
  int itype = 1;  // 1 the win chest, 2 the random chest
};

struct QualifyingMatchArgs {
  bool is_card_drafting = false;
};

// The opponent has given up: the notice before the victory.
struct QualifyingGGArgs {
  Callback<> on_confirm;
};

inline constexpr Route<> QUALIFYING_LAYER{"app.views.qualifying.QualifyingLayer"};
inline constexpr Route<QualifyingMatchArgs> QUALIFYING_MATCH_LAYER{"app.views.qualifying.QualifyingMatchLayer"};
inline constexpr Route<OverInfoVO> QUALIFYING_WIN_LAYER{"app.views.qualifying.QualifyingWinLayer"};
inline constexpr Route<OverInfoVO> QUALIFYING_LOSE_LAYER{"app.views.qualifying.QualifyingLoseLayer"};
inline constexpr Route<OverInfoVO> QUALIFYING_DRAW_LAYER{"app.views.qualifying.QualifyingDrawLayer"};
inline constexpr Route<QualifyingRecordArgs> QUALIFYING_MY_RECORD{"app.views.qualifying.QualifyingMyRecord"};
inline constexpr Route<QualifyingOverViewArgs> QUALIFYING_OVER_VIEW{"app.views.qualifying.QualifyingOverView"};
inline constexpr Route<QualifyingSeasonArgs> QUALIFYING_SEASON_LAYER{"app.views.qualifying.QualifyingSeasonLayer"};
inline constexpr Route<QualifyingAwardArgs> QUALIFYING_AWARD_LAYER{"app.views.qualifying.QualifyingAwardLayer"};
inline constexpr Route<QualifyingTVArgs> QUALIFYING_TV_LAYER{"app.views.qualifying.QualifyingTVLayer"};
inline constexpr Route<QualifyingChestArgs> QUALIFYING_CHESS_DETAIL{"app.views.qualifying.QualifyingChessDetail"};
// The versus banner's two sides, the player's first; without them it shows the match being fought.
struct QualifyingVsArgs {
  std::optional<std::pair<PlayerDesc, PlayerDesc>> sides;
  bool card_drafting = false;
};
// What a match's scene shows over the battle: the fairness tip and the versus banner as layers, the emote panel and
// the latency badge as its own children.
inline constexpr Route<> QUALIFYING_BEGAN_TIPS_LAYER{"app.views.qualifying.QualifyingBeganTipsLayer"};
inline constexpr Route<QualifyingVsArgs> QUALIFYING_VS_LAYER{"app.views.qualifying.QualifyingVsLayer"};
inline constexpr Route<> FACIAL_EXPRESION_LAYER{"app.views.qualifying.FacicalExpresionLayer"};
inline constexpr Route<> QUALIFYING_PING_NODE{"app.views.qualifying.QualifyingPingNode"};
// A duel's end: a win or a draw (a loss shows the plain defeat screen), and a friend's invitation that nobody answered.
inline constexpr Route<OverInfoVO> SOLO_WIN_LAYER{"app.views.solo.SoloWinLayer"};
inline constexpr Route<OverInfoVO> SOLO_DRAW_LAYER{"app.views.solo.SoloDrawLayer"};
inline constexpr Route<> SOLO_WAIT_TIMEOUT_LAYER{"app.views.solo.SoloWaitTimeoutLayer"};
inline constexpr Route<QualifyingGGArgs> QUALIFYING_GG_LAYER{"app.views.qualifying.QualifyingGGLayer"};

}  // namespace tarvo
