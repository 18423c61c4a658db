// The ranked screens.
#pragma once

#include <optional>

#include "base/lifetime.h"
#include "frame/route.h"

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
inline constexpr Route<QualifyingChestArgs> QUALIFYING_CHESS_DETAIL{"app.views.qualifying.QualifyingChessDetail"};
// What a match's scene shows over the battle: the fairness tip and the versus banner as layers, the emote panel and
// the latency badge as its own children.
inline constexpr Route<> QUALIFYING_BEGAN_TIPS_LAYER{"app.views.qualifying.QualifyingBeganTipsLayer"};
inline constexpr Route<> QUALIFYING_VS_LAYER{"app.views.qualifying.QualifyingVsLayer"};
inline constexpr Route<> FACIAL_EXPRESION_LAYER{"app.views.qualifying.FacicalExpresionLayer"};
inline constexpr Route<> QUALIFYING_PING_NODE{"app.views.qualifying.QualifyingPingNode"};
inline constexpr Route<QualifyingGGArgs> QUALIFYING_GG_LAYER{"app.views.qualifying.QualifyingGGLayer"};

}  // namespace tarvo
