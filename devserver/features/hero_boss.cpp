// The weekday boss challenge. Starts are checked (open day, level, attempts, food); a reported win is trusted once for
// the started difficulty and paid with its food; sweeps and refills are checked and paid.
#include "proto/hero_boss.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/calendar.h"
#include "base/strings.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/buy_challenge_config.h"
#include "config/tables/hero_challenge_config.h"
#include "config/tables/param_base_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/level_modes.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

using namespace pb::hero_boss;

constexpr int BOSS_TYPES = 5;
constexpr int WIN_ROLE_EXP = 15;
constexpr int WIN_CARD_EXP = 40;

struct BossCounts {
  int times = 0;
  int refills = 0;

  TARVO_STORED(BossCounts, times, refills)
};

struct HeroBoss {
  std::set<int> won;                // difficulty rows that may be swept
  std::map<int, BossCounts> today;  // by boss type
  int day = 0;
  int started = 0;  // the row whose start was accepted and not yet reported

  TARVO_STORED(HeroBoss, won, today, day, started)
};

HeroBoss& bossOf(const Player& player) { return dailyRecord<HeroBoss>(player); }

const HeroChallengeRow* rowOf(const Player& player, int type, int level) {
  for (const HeroChallengeRow& row : player.config().rows(HERO_CHALLENGE_CONFIG)) {
    if (row.boss_type == type && row.level == level) return &row;
  }
  return nullptr;
}

int allowed(const Player& player) { return player.config().param(Param::BOSS_DAILY_CHALLENGES); }

// The difficulty exists, its boss is open today, the player's level reaches it, an attempt is left and the food is
// there.
const HeroChallengeRow& playable(const Player& player, int type, int level) {
  const HeroChallengeRow& row = required(rowOf(player, type, level));
  require(levelOf(player) >= player.config().param(Param::BOSS_OPEN_LEVEL), ERR_LEVEL_NOT_ENOUGH);
  require(opensToday(player, row.open_day), ERR_ACTIVITY_NOT_OPEN);
  require(levelOf(player) >= row.open_level, ERR_LEVEL_NOT_ENOUGH);
  require(bossOf(player).today[type].times < allowed(player), ERR_TIMES_LIMIT);
  require(held(player, ITEM_ID_FOOD) >= row.food, ERR_ITEM_NOT_ENOUGH);
  return row;
}

pb::ItemList bothDrops(const Player& player, int first, int second) {
  pb::ItemList items = giveDrop(player, first);
  const pb::ItemList more = giveDrop(player, second);
  for (const auto& item : more.iteminfo()) *items.add_iteminfo() = item;
  return items;
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  HeroBoss& boss = bossOf(call);
  for (int type = 1; type <= BOSS_TYPES; ++type) {
    FetchRsp::Info& info = *reply.add_infos();
    info.set_type(type);
    listLevels(info, call.config().rows(HERO_CHALLENGE_CONFIG), boss.won,
               [type](const HeroChallengeRow& row) { return row.boss_type == type; });
    info.set_times(boss.today[type].times);
    info.set_buytimes(boss.today[type].refills);
  }
}

void challengeStart(Call& call, const BossLevel& request, auto&) {
  bossOf(call).started = playable(call, request.type(), request.level()).id;
}

void challengeDone(Call& call, const ChallengeDoneReq& request, ChallengeDoneRsp& reply) {
  HeroBoss& boss = bossOf(call);
  const HeroChallengeRow& row = playable(call, request.type(), request.level());
  acceptWin(boss, request.iswin() == 1, row.id);
  spendAttempt(call, boss, row.boss_type, row.food);
  *reply.mutable_iteminfolist() = bothDrops(call, row.drop_id, row.drop_id2);
  giveWinExp(call, cardsInUse(call), WIN_ROLE_EXP, WIN_CARD_EXP, reply);
  countTask(call, TASK_TYPE::BATTLE_PVE);
}

void sweeping(Call& call, const BossLevel& request, SweepingRsp& reply) {
  const HeroChallengeRow& row = playable(call, request.type(), request.level());
  HeroBoss& boss = bossOf(call);
  requireSweepable(call, boss, row.id, row.sweep_level);
  spendAttempt(call, boss, row.boss_type, row.food);
  *reply.mutable_iteminfolist() = bothDrops(call, row.sweep_drop_id, row.sweep_drop_id2);
}

// A boss whose attempts are spent gets them all back, at the price of the day's next refill.
void buyTimes(Call& call, const BuyTimesReq& request, BuyTimesRsp& reply) {
  require(request.type() >= 1 && request.type() <= BOSS_TYPES, ERR_ILLEGAL_REQ);
  BossCounts& counts = bossOf(call).today[request.type()];
  require(counts.times >= allowed(call), ERR_ILLEGAL_REQ);
  const BuyChallengeRow& price =
      required(call.config().read(BUY_CHALLENGE_CONFIG, counts.refills + 1), ERR_TIMES_LIMIT);
  pay(call, ITEM_ID_DIAMOND, price.diamond);
  counts.times = 0;
  ++counts.refills;
  reply.set_type(request.type());
  reply.set_hadbuytimes(counts.refills);
}

}  // namespace

void installHeroBoss(DevServer& server) {
  server.on(pb::CSHeroBossCmd_Fetch, [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSHeroBossCmd_ChallengeStart,
            [](Call& call, const auto& request, auto& reply) { challengeStart(call, request, reply); });
  server.on(pb::CSHeroBossCmd_ChallengeDone, challengeDone);
  server.on(pb::CSHeroBossCmd_Sweeping, sweeping);
  server.on(pb::CSHeroBossCmd_BuyTimes, buyTimes);
}

}  // namespace tarvo::devserver
