// The ranked matches' records, shared by the files of their server: the player's score, stages and season figures,
// with the helpers that tell a score's stage, the day's wins and the season's start.
#pragma once

#include <algorithm>
#include <cstdint>

#include "config/tables/rank_battle_config.h"
#include "devserver/feature.h"
#include "devserver/player.h"
#include "devserver/possessions.h"
#include "devserver/results.h"

namespace tarvo::devserver {

inline constexpr int DAY = 24 * 3600;
inline constexpr std::int64_t SEASON = 28 * DAY;  // seasons of four weeks, from 1970 in the server's zone
inline constexpr int RANDOM_CHEST = 10000;        // the reward table's row of the random chest

struct Qualifying {
  int score = 0;
  int season_highest_stage = 1;
  int all_highest_stage = 1;
  int wins = 0;
  int games = 0;
  int honor = 0;
  int win_streak = 0;
  int best_streak = 0;
  int daily_wins = 0;
  int daily_day = 0;
  int win_chests = 0;  // claimed on daily_day
  int evening_win_day = 0;
  int random_claimed_day = 0;
  int season_reward_stage = 0;    // the ended season's highest stage, while its reward is not yet given
  std::int64_t season_start = 0;  // of the season that the player's figures count; 0 before the first look
  TARVO_STORED(Qualifying, score, season_highest_stage, all_highest_stage, wins, games, honor, win_streak, best_streak,
               daily_wins, daily_day, win_chests, evening_win_day, random_claimed_day, season_reward_stage,
               season_start)
};

// The stage of a total score: the row whose span holds it, the top one open upwards.
inline const RankBattleRow& stageOf(const ConfigReader& config, int score) {
  const RankBattleRow* found = nullptr;
  for (const RankBattleRow& row : config.rows(RANK_BATTLE_CONFIG)) {
    found = &row;
    if (score < row.total_point) break;
  }
  return required(found);
}

// A ranked score of so many points, as if won in matches: the stages reached follow it.
inline void setScore(const Player& player, int score) {
  Qualifying& state = player.state<Qualifying>();
  state.score = score;
  const int stage = stageOf(player.config(), score).id;
  state.season_highest_stage = std::max(state.season_highest_stage, stage);
  state.all_highest_stage = std::max(state.all_highest_stage, stage);
}

inline int winsToday(const Player& player) {
  const Qualifying& state = player.state<Qualifying>();
  return state.daily_day == serverDay(player) ? state.daily_wins : 0;
}

inline int secondOfDay(const Player& player) { return static_cast<int>((player.now() + DevServer::TIME_ZONE) % DAY); }

inline std::int64_t seasonStart(std::int64_t now) {
  const std::int64_t local = now + DevServer::TIME_ZONE;
  return local - local % SEASON - DevServer::TIME_ZONE;
}

inline std::int64_t seasonStart(const Player& player) { return seasonStart(player.now()); }

// A season that the clock has closed since the player's figures were last counted ends now.
void closeEndedSeason(const Player& player);

}  // namespace tarvo::devserver
