// The month's sign-in calendar: one sign a day, doubled from a VIP level, the missed half claimable once the player
// reaches that level, and milestones for the count of signs. A new month starts the calendar again.
#include "proto/activity.h"

#include <algorithm>

#include "base/calendar.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_sign_info_config.h"
#include "config/tables/activity_sign_multi_config.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/dev_server.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"

namespace tarvo::devserver {
namespace {

constexpr int MONTH_KEY_BASE = 10000;

// The length of sign_vip is the number of signs this month, and its entry n - 1 is the level
// credited for sign n. Compensation raises that entry, which is how the missed half is marked as
// taken.
struct DailySign {
  int month = 0;              // year * 100 + month, of the signs below
  std::vector<int> sign_vip;  // the VIP level at each sign, in order
  int last_day = 0;           // the server day of the last sign
  Claims milestones;          // by row id
  TARVO_STORED(DailySign, month, sign_vip, last_day, milestones)
};

// The calendar date with a pointer to the stored record, so signs() reflects a sign as soon as it
// is added.
struct Month {
  int year = 0;
  int month = 0;
  DailySign* state = nullptr;

  int signs() const { return static_cast<int>(state->sign_vip.size()); }
  // The day is the number of the sign, not the date: the third sign in March reads row 10303 even
  // if it is made on the 20th. The year is not part of the key.
  int key(int day) const { return MONTH_KEY_BASE + month * 100 + day; }
};

// All the handlers and the tips go through here, so a record of an earlier month is replaced
// before its signs, last day or milestones are read.
Month presentMonth(const Player& player) {
  const TimeTable date = utils::StampToTimeTableForTimeZone(player.now(), DevServer::TIME_ZONE);
  Month present{.year = date.year, .month = date.month, .state = &player.state<DailySign>()};
  // The year is part of the stamp, so 202403 and 202503 differ and a player who returns a year
  // later does not keep old signs.
  if (const int stamp = date.year * 100 + date.month; present.state->month != stamp) {
    *present.state = {.month = stamp};
  }
  return present;
}

// A vip_level of 0 marks a row that is not doubled for anyone.
bool doubled(const ActivitySignInfoRow& row, int vip) { return row.vip_level > 0 && vip >= row.vip_level; }

// What doubling adds to the plain reward. A reward of 50 with a multiple of 3 adds 100; a multiple
// of 0 or 1 still adds 50, because the factor is at least 1.
int extraOfDouble(const ActivitySignInfoRow& row) { return row.reward_num * std::max(row.reward_multiple - 1, 1); }

void fetch(Call& call, const pb::Pad1&, pb::activity::VipSignFetchRsp& reply) {
  const Month present = presentMonth(call);
  reply.set_todaysignflag(present.state->last_day == serverDay(call) ? 1 : 0);
  for (const int vip : present.state->sign_vip) reply.add_signviplv(vip);
  for (const ActivitySignMultiRow& row : call.config().rows(DAILYSIGN_MULTI_CONFIG)) {
    auto& milestone = *reply.add_cumulateinfo();
    milestone.set_cumudays(row.cumulative_data);
    // 2 is claimed, 1 is ready to claim and 0 is not yet reached.
    milestone.set_stat(present.state->milestones.has(row.id) ? 2 : present.signs() >= row.cumulative_data ? 1 : 0);
  }
}

void sign(Call& call, const pb::Pad1&, pb::activity::VipSignRsp& reply) {
  const Month present = presentMonth(call);
  // One sign for each server day, however many rows of the month are left.
  require(present.state->last_day != serverDay(call), ERR_ALREADY_CLAIMED);
  const int day = present.signs() + 1;
  // The next sign takes the next row, whatever days were missed. When the month has no further
  // row, the request is refused before anything is given.
  const ActivitySignInfoRow& row = required(call.config().read(DAILYSIGN_CONFIG, present.key(day)), ERR_TIMES_LIMIT);
  const int vip = call.state<Role>().vip_lv;
  const int count = row.reward_num + (doubled(row, vip) ? extraOfDouble(row) : 0);
  give(call, row.reward_data, count);
  // The level is kept as it was at this sign, since compensate later compares it with the row's
  // level.
  present.state->sign_vip.push_back(vip);
  present.state->last_day = serverDay(call);
  reply.set_hadsigndays(day);
  const auto& milestones = call.config().rows(DAILYSIGN_MULTI_CONFIG);
  // True only on the sign that reaches a milestone exactly, so later signs do not announce it
  // again.
  reply.set_triggercumuflag(std::ranges::any_of(milestones, [day](const auto& m) { return m.cumulative_data == day; }));
  reply.mutable_item()->set_id(row.reward_data);
  reply.mutable_item()->set_num(count);
}

// Pays the extra half of a past sign that was made below the row's VIP level. If the row wants
// level 3, the sign was recorded at 1 and the player is now at 4, the extra is given and the
// record becomes 4, so a second request fails the test of the recorded level.
void compensate(Call& call, const pb::activity::VIPSignCompensationReq& request,
                pb::activity::VIPSignCompensationRsp& reply) {
  const Month present = presentMonth(call);
  const int day = request.compensationday();
  // Only signs already made this month can be compensated, which also keeps the index into
  // sign_vip in range.
  require(day >= 1 && day <= present.signs(), ERR_ILLEGAL_REQ);
  const ActivitySignInfoRow& row = required(call.config().read(DAILYSIGN_CONFIG, present.key(day)));
  int& recorded = present.state->sign_vip[static_cast<std::size_t>(day - 1)];
  const int vip = call.state<Role>().vip_lv;
  // The same error answers a row that has no doubling, a sign that was doubled at once and one
  // already compensated.
  require(row.vip_level > 0 && recorded < row.vip_level, ERR_ALREADY_CLAIMED);
  require(vip >= row.vip_level, ERR_VIP_NOT_ENOUGH);
  give(call, row.reward_data, extraOfDouble(row));
  // Without this the same sign could be compensated again.
  recorded = vip;
  reply.mutable_item()->set_id(row.reward_data);
  reply.mutable_item()->set_num(extraOfDouble(row));
}

void milestone(Call& call, const pb::activity::CumulateSignAwardReq& request,
               pb::activity::CumulateSignAwardRsp& reply) {
  const Month present = presentMonth(call);
  const auto& rows = call.config().rows(DAILYSIGN_MULTI_CONFIG);
  // The client names a milestone by its count of signs, but the claim is stored under the row's
  // id.
  const auto row = std::ranges::find(rows, request.cumulateday(), &ActivitySignMultiRow::cumulative_data);
  require(row != rows.end(), ERR_ILLEGAL_REQ);
  // The row lists its drops by month with January first, so the index below is the month less one.
  present.state->milestones.claim(row->id, present.signs() >= row->cumulative_data);
  *reply.mutable_list() = giveDrop(call, row->drop_id[static_cast<std::size_t>(present.month - 1)]);
}

}  // namespace

// Gathers the red tips of several activities and not just the calendar's. Although the player is
// const, asking for tips can clear stored records of a past month or cycle, since the helpers
// renew them on first use.
void describeActivityTips(const Player& player, pb::remind::RedTips& tips) {
  describeLoginVipTips(player, tips);
  describeCardTips(player, tips);
  describeFestivalTips(player, tips);
  auto& first = *tips.add_activityargs();
  first.set_activityid(ACTIVITY_ID_FIRST_CHARGE);
  first.set_stat(firstChargeFlag(player));
  for (const auto& [id, stat] : {std::pair{ACTIVITY_ID_RECHARGE_SPECIAL_GIFT, rechargeWelfareStat(player)},
                                 std::pair{ACTIVITY_ID_TREASURE_FEAST, treasureFeastStat(player)},
                                 std::pair{ACTIVITY_ID_RECHARGE_DAY, dailyRechargeWaits(player) ? 1 : 0},
                                 std::pair{ACTIVITY_ID_RECHARGE_DAY_NEW, newDailyRechargeWaits(player) ? 1 : 0}}) {
    auto& arg = *tips.add_activityargs();
    arg.set_activityid(id);
    arg.set_stat(stat);
  }
  const Month present = presentMonth(player);
  const bool signed_today = present.state->last_day == serverDay(player);
  // Looks up the same row that sign() would take next, so the flag stays off once the month's rows
  // are used up.
  const bool month_left = player.config().read(DAILYSIGN_CONFIG, present.key(present.signs() + 1)) != nullptr;
  tips.set_dailysignflag(!signed_today && month_left ? 1 : 0);
  int milestones = 0;
  for (const ActivitySignMultiRow& row : player.config().rows(DAILYSIGN_MULTI_CONFIG)) {
    // Each condition adds 0 or 1, and only whether the sum is above 0 is told to the client.
    milestones += !present.state->milestones.has(row.id) && present.signs() >= row.cumulative_data;
  }
  tips.set_cumudailysignawardflag(milestones > 0 ? 1 : 0);
  const int vip = player.state<Role>().vip_lv;
  int missed = 0;
  for (int day = 1; day <= present.signs(); ++day) {
    const ActivitySignInfoRow* row = player.config().read(DAILYSIGN_CONFIG, present.key(day));
    const int recorded = present.state->sign_vip[static_cast<std::size_t>(day - 1)];
    // These are the tests of compensate(), so the flag is raised only when such a request would
    // succeed. Keep the two in step; a missing row is skipped here.
    missed += row && row->vip_level > 0 && recorded < row->vip_level && vip >= row->vip_level;
  }
  tips.set_compdailysignflag(missed > 0 ? 1 : 0);
}

void installDailySign(DevServer& server) {
  server.on(pb::CSActivityCmd_VIPSignFetch, fetch);
  server.on(pb::CSActivityCmd_VIPSign, sign);
  server.on(pb::CSActivityCmd_VIPSignCompensation, compensate);
  server.on(pb::CSActivityCmd_CumulateSignAward, milestone);
}

}  // namespace tarvo::devserver
