// The ranked lobby: its data, the daily win chests and the random chest, the settlement and the season's end with
// its reward.
#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "config/tables/param_base_config.h"
#include "config/tables/rank_battle_config.h"
#include "config/tables/rank_reward_config.h"
#include "devserver/feature.h"
#include "devserver/features/qualifying_records.h"
#include "devserver/possessions.h"
#include "proto/qualifying.h"

namespace tarvo::devserver {
namespace {

using namespace pb::qualifying;

// The wins that the next win chest of the day needs; above the limit when none is left.
int nextWinChest(const Player& player) {
  const Qualifying& state = player.state<Qualifying>();
  const int claimed = state.daily_day == serverDay(player) ? state.win_chests : 0;
  int index = 0;
  for (const RankRewardRow& row : player.config().rows(RANK_REWARD_CONFIG)) {
    if (row.id >= RANDOM_CHEST) continue;
    if (index++ == claimed) return row.id;
  }
  return RANDOM_CHEST + 1;
}

bool randomChestDue(const Player& player) {
  const Qualifying& state = player.state<Qualifying>();
  return state.evening_win_day == serverDay(player) && state.random_claimed_day != serverDay(player);
}

void fetch(Call& call, FetchRsp& reply) {
  closeEndedSeason(call);
  const Qualifying& state = call.state<Qualifying>();
  reply.set_starttime(seasonStart(call));
  reply.set_endtime(seasonStart(call) + SEASON);
  reply.set_score(state.score);
  reply.set_windailytimes(winsToday(call));
  reply.set_wintimes(state.wins);
  reply.set_winhonor(state.honor);
  reply.set_higheststage(state.season_highest_stage);
  reply.set_allhigheststage(state.all_highest_stage);
  reply.set_rewardchestnum(nextWinChest(call));
  reply.set_randomchestmark(randomChestDue(call) ? 1 : 0);
}

void settlement(Call& call, GetSettlementRsp& reply) {
  const Qualifying& state = call.state<Qualifying>();
  reply.set_playtimes(state.games);
  reply.set_wintimes(state.wins);
  reply.set_consecutivewintimes(state.best_streak);
  reply.set_winrate(state.games > 0 ? state.wins * 10000 / state.games : 0);
  reply.set_higheststage(state.season_highest_stage);
  reply.set_countdown(seasonStart(call) + SEASON - call.now());
  int better = 0;
  for (const Uid other : call.everyoneWith<Qualifying>())
    better += call.other(other).state<Qualifying>().score > state.score;
  reply.set_rankinglobal(better + 1);
}

void claimChest(Call& call, const RewardReq& request, RewardRsp& reply) {
  Qualifying& state = call.state<Qualifying>();
  const bool random = request.type() == RewardReq::CSQualifyingRewardType_Random;
  const int chest = random ? RANDOM_CHEST : nextWinChest(call);
  require(random ? randomChestDue(call) : chest < RANDOM_CHEST && winsToday(call) >= chest, ERR_ILLEGAL_REQ);
  const RankRewardRow& row = required(call.config().read(RANK_REWARD_CONFIG, chest));
  if (random) {
    state.random_claimed_day = serverDay(call);
  } else {
    ++state.win_chests;
  }
  reply.set_type(request.type());
  *reply.mutable_itemlist() = giveDrop(call, row.drop_id);
  reply.set_canrewardtimes(nextWinChest(call));
}

// Gives the ended season's reward once, for the highest stage that season reached.
void claimSeasonReward(const Player& player, FetchSeasonRewardRsp& reply) {
  Qualifying& state = player.state<Qualifying>();
  require(state.season_reward_stage > 0, ERR_ILLEGAL_REQ);
  const RankBattleRow& stage = required(player.config().read(RANK_BATTLE_CONFIG, state.season_reward_stage));
  reply.set_higheststage(stage.id);
  *reply.mutable_itemlist() = giveDrop(player, stage.reward_drop_id);
  state.season_reward_stage = 0;
}

// Closes the season now: the settlement goes to the player, then the reward, unasked; the next season counts from
// nothing but the score.
void endSeason(const Player& player, std::optional<std::int64_t> ended_at = std::nullopt) {
  Qualifying& state = player.state<Qualifying>();
  const int stage = stageOf(player.config(), state.score).id;
  NtfSettlementRsp settlement;
  NtfSettlementRsp::Season& season = *settlement.mutable_settlement();
  season.set_higheststage(state.season_highest_stage);
  season.set_laststage(stage);
  season.set_games(state.games);
  season.set_highestconsectivewin(state.best_streak);
  season.set_curstage(stage);
  season.set_starttime(ended_at ? *ended_at - SEASON : seasonStart(player));
  season.set_endtime(ended_at.value_or(player.now()));
  season.set_curscore(state.score);
  player.tell(pb::CSQualifyingCmd_NtfSettlement, settlement);
  state.season_reward_stage = state.season_highest_stage;
  FetchSeasonRewardRsp reward;
  claimSeasonReward(player, reward);
  player.tell(pb::CSQualifyingCmd_FetchSeasonReward, reward);
  state.season_highest_stage = stage;
  state.games = 0;
  state.wins = 0;
  state.win_streak = 0;
  state.best_streak = 0;
  state.season_start = seasonStart(player);
}

}  // namespace

// A season that the clock has closed since the player's figures were last counted ends now, as at the control word:
// its settlement and its reward go to the player before anything else that the player hears. A player who never looked
// starts in the present season.
void closeEndedSeason(const Player& player) {
  Qualifying& state = player.state<Qualifying>();
  const std::int64_t current = seasonStart(player);
  if (state.season_start == 0) state.season_start = current;
  if (state.season_start >= current) return;
  endSeason(player, state.season_start + SEASON);
}

void installQualifyingLobby(DevServer& server) {
  server.on(pb::CSQualifyingCmd_Fetch, [](Call& call, const auto&, FetchRsp& reply) { fetch(call, reply); });
  server.on(pb::CSQualifyingCmd_Reward, claimChest);
  server.on(pb::CSQualifyingCmd_GetSettlement,
            [](Call& call, const auto&, GetSettlementRsp& reply) { settlement(call, reply); });
  server.on(pb::CSQualifyingCmd_FetchSeasonReward,
            [](Call& call, const auto&, FetchSeasonRewardRsp& reply) { claimSeasonReward(call, reply); });
  // So many ranked wins today, as if fought: the daily win chests count them.
  server.onGrant("ranked_wins", [](const Player& player, const auto& numbers) {
    Qualifying& state = player.state<Qualifying>();
    state.daily_wins = numbers.at(0);
    state.daily_day = serverDay(player);
  });
  server.onGrant("ranked_score", [](const Player& player, const auto& numbers) { setScore(player, numbers.at(0)); });
  // The acting player's season ends now.
  server.onControl("season-end", [&server](DevServer::Words) {
    server.actForControl([](const Player& player) { endSeason(player); });
  });
}

}  // namespace tarvo::devserver
