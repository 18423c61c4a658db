// The unions' construction: a member builds a few times a day for the union's level and contribution points, one
// build in a few making the next count double, and takes the gift of the union's level once a day. The log shows each
// member's part, the records the latest builds.
#include <algorithm>

#include "base/calendar.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/game_codes.h"
#include "config/tables/union_build_data_config.h"
#include "config/tables/union_building_buy_config.h"
#include "config/tables/union_level_config.h"
#include "devserver/feature.h"
#include "devserver/features/union_records.h"
#include "devserver/possessions.h"
#include "devserver/unions.h"
#include "proto/lm.h"

namespace tarvo::devserver {
namespace {

using namespace pb::lm;

// Serves the union construction requests. A build checks its limits, takes its price, and then
// raises the player's day count and points, the union's value and the member's totals, levelling
// the union up where the value allows. Each request finds the player's union through requireOwn
// first, and day counts are reached through today or counted, which start them again on a new day.
// Building, buying and the gift are refused while the player is settling, but the state, log and
// records stay readable.
constexpr int PARAM_FREE_BUILDS = 160;
constexpr int CRIT_CHANCE = 5;  // one build in this many makes the next count double
constexpr std::size_t BUILD_RECORDS_KEPT = 20;

// Expects value and contribution already doubled for a double build, since it adds them as given.
// Going through counted first matters: stale day and week counts are restarted before anything is
// added to them.
void noteBuild(const Player& player, LmRecord& lm, int kind, int value, int contribution) {
  LmMember& member = counted(player, lm, player.uid());
  member.day_build += value;
  member.week_build += value;
  member.total_build += value;
  member.week_contribution += contribution;
  member.total_contribution += contribution;
  lm.build_records.push_back({.uid = player.uid(), .type = kind, .contribution = contribution});
  // One record is added per call, so dropping one from the front is enough to hold the list at 20,
  // newest last.
  if (lm.build_records.size() > BUILD_RECORDS_KEPT) lm.build_records.erase(lm.build_records.begin());
}

void buildLog(const Player& player, LmBuildLogRsp& reply) {
  LmRecord& lm = requireOwn(player);
  for (const LmMember& entry : lm.members) {
    // counted may restart a member's day and week counts, so members who have not built today do
    // not show an old day's figures. This is why the log needs a record it can change.
    const LmMember& member = counted(player, lm, entry.uid);
    auto& out = *reply.add_buildlog();
    out.set_uid(member.uid);
    out.set_name(player.other(member.uid).state<Role>().name);
    out.set_post(member.post);
    out.set_curbuild(member.day_build);
    out.set_curwkbuild(member.week_build);
    out.set_totalbuild(member.total_build);
  }
}

void buildRecords(const Player& player, lmBuildrecordsrsp& reply) {
  const LmRecord& lm = requireOwn(player);
  for (const LmBuildRecord& record : lm.build_records) {
    auto& out = *reply.mutable_info()->add_records();
    out.set_uid(record.uid);
    out.set_type(record.type);
    out.set_contributon(record.contribution);
  }
}

void buildState(const Player& player, const LmRecord& lm, LmBuildFetchRsp& reply) {
  const LmDaily& daily = today(player);
  reply.set_lmbuild(lm.build_value);
  reply.set_curbldtimes(daily.builds);
  reply.set_nextcrit(daily.next_crit ? 1 : 0);
  reply.set_curbldbuytimes(daily.bought);
  reply.set_limitbulid(settling(player) ? 1 : 0);
}

// Pays for the kind, counts a double build when one was due, and levels the union up as far as its value reaches.
void build(const Player& player, int kind, LmDoBuildRsp& reply) {
  LmRecord& lm = requireOwn(player);
  require(!settling(player), ERR_LM_SETTLING);
  LmDaily& daily = today(player);
  // Bought builds extend the free ones: with 3 free and 2 bought, counts 0 to 4 pass and the sixth
  // build of the day is refused.
  require(daily.builds < player.config().param(PARAM_FREE_BUILDS) + daily.bought, ERR_TIMES_LIMIT);
  const UnionBuildDataRow& row = required(player.config().read(UNION_BUILD_DATA_CONFIG, kind), ERR_ILLEGAL_REQ);
  pay(player, row.item_id, row.item_num);
  // Read before the new roll below overwrites the flag, so a build's own roll affects only the one
  // after it. A row worth 50 points gives 100 when the flag was set, for the same price.
  const int times = daily.next_crit ? 2 : 1;
  ++daily.builds;
  give(player, ITEM_ID_CONTRIBUTION, row.contribution * times);
  // Rolled on every build, doubled or not, so doubles can follow each other and an unlucky roll
  // clears the flag.
  daily.next_crit = player.server().randomInt(1, CRIT_CHANCE) == 1;
  lm.build_value += row.build_data * times;
  noteBuild(player, lm, kind, row.build_data * times, row.contribution * times);
  noteDeed(player, {.kind = LmDeedKind::BUILT, .union_id = player.state<Role>().union_id, .build_type = kind});
  // One build may cross several levels, and what is left over carries on. If levels 1 and 2 ask
  // 100 and 150, a value of 270 at level 1 becomes level 3 with 20 left.
  while (const UnionLevelRow* level = player.config().read(UNION_LEVEL_CONFIG, lm.level)) {
    // Reaching the exact amount is enough to level up. At the last level in the table nothing is
    // subtracted, so the value goes on growing there.
    if (!player.config().read(UNION_LEVEL_CONFIG, lm.level + 1) || lm.build_value < level->build_data) break;
    lm.build_value -= level->build_data;
    ++lm.level;
  }
  reply.set_lmbuild(lm.build_value);
  reply.set_curbldtimes(daily.builds);
  reply.set_lmlv(lm.level);
  reply.set_nextcrit(daily.next_crit ? 1 : 0);
}

int buyBuild(const Player& player) {
  requireOwn(player);
  require(!settling(player), ERR_LM_SETTLING);
  LmDaily& daily = today(player);
  // Rows are keyed by the purchase's number in the day, so the first one reads row 1. The end of
  // the table is the daily limit.
  const auto* row = player.config().read(UNION_BUILDING_BUY_CONFIG, daily.bought + 1);
  require(row != nullptr, ERR_TIMES_LIMIT);
  pay(player, ITEM_ID_DIAMOND, row->diamond);
  return ++daily.bought;
}

// The drop follows the union's level at the moment of claiming, so a level gained later in the day
// adds nothing to a gift already taken.
pb::ItemList dailyGift(const Player& player) {
  const LmRecord& lm = requireOwn(player);
  require(!settling(player), ERR_LM_SETTLING);
  LmDaily& daily = today(player);
  require(!daily.gift_taken, ERR_ALREADY_CLAIMED);
  const UnionLevelRow& row = required(player.config().read(UNION_LEVEL_CONFIG, lm.level));
  daily.gift_taken = true;
  return giveDrop(player, row.drop_id);
}

}  // namespace

void installUnionConstruction(DevServer& server) {
  server.on(pb::CSLmCmd_LmDailyGift,
            [](Call& call, const auto&, DailyGiftRsp& reply) { *reply.mutable_list() = dailyGift(call); });
  server.on(pb::CSLmCmd_LmBuildFetch,
            [](Call& call, const auto&, LmBuildFetchRsp& reply) { buildState(call, requireOwn(call), reply); });
  server.on(pb::CSLmCmd_LmDoBuild,
            [](Call& call, const LmDoBuildReq& request, LmDoBuildRsp& reply) { build(call, request.type(), reply); });
  server.on(pb::CSLmCmd_LmBuildBuy,
            [](Call& call, const auto&, LmBuildBuyRsp& reply) { reply.set_curbldbuytimes(buyBuild(call)); });
  server.on(pb::CSLmCmd_LmBuildLog, [](Call& call, const auto&, LmBuildLogRsp& reply) { buildLog(call, reply); });
  server.on(pb::CSLmCmd_LmBuildRecords,
            [](Call& call, const auto&, lmBuildrecordsrsp& reply) { buildRecords(call, reply); });
}

}  // namespace tarvo::devserver
