// The daily recharge: for seven days, an award for each day with enough bought, and tiers for the number of days on
// which the player recharged.
#include "proto/activity.h"

#include <algorithm>

#include "base/calendar.h"
#include "config/config_reader.h"
#include "config/constants.h"
#include "config/tables/activity_recharge_day_config.h"
#include "devserver/activities.h"
#include "devserver/claims.h"
#include "devserver/dev_server.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"

namespace tarvo::devserver {
namespace {

using pb::activity::CSActivityDailyRechargeAwardType_Cumulate;
using pb::activity::CSActivityDailyRechargeAwardType_Daily;

constexpr int DAYS = 7;
constexpr int GROUP = 1;  // the set of days that the table offers first
constexpr int GROUP_STRIDE = 1000;

struct DailyRecharge {
  int cycle = 0;
  Claims days;   // today's awards, by the day of the activity
  Claims tiers;  // by the tier's place
  TARVO_STORED(DailyRecharge, cycle, days, tiers)
};

struct Week {
  ActivityPeriod period;
  int today = 1;                                     // 1 to 7
  std::vector<const ActivityRechargeDayRow*> days;   // day n at n - 1
  std::vector<const ActivityRechargeDayRow*> tiers;  // the days that carry a tier, in order
  DailyRecharge* state = nullptr;
};

Week presentWeek(const Player& player) {
  Week week{.period = activityPeriod(player, ACTIVITY_ID_RECHARGE_DAY)};
  require(week.period.time > 0, ERR_ACTIVITY_NOT_OPEN);
  week.today = std::clamp(DAYS - week.period.time / SECONDS_PER_DAY, 1, DAYS);
  for (int day = 1; day <= DAYS; ++day) {
    const auto* row = player.config().read(ACTIVITY_RECHARGE_DAY_CONFIG, GROUP * GROUP_STRIDE + day);
    if (!row) break;
    week.days.push_back(row);
    if (row->data_drop > 0) week.tiers.push_back(row);
  }
  require(std::ssize(week.days) >= week.today, ERR_CONFIG_NOT_FOUND);
  week.state = &player.state<DailyRecharge>();
  if (week.state->cycle != week.period.cycle) *week.state = {.cycle = week.period.cycle};
  return week;
}

std::int64_t todayStarted(const Player& player) {
  return std::int64_t{serverDay(player)} * SECONDS_PER_DAY - DevServer::TIME_ZONE;
}

bool todayDue(const Player& player, const Week& week) {
  const int needed = std::max(week.days[week.today - 1]->diamond, 1);
  return rechargedSince(player, std::max(todayStarted(player), week.period.started)) >= needed;
}

bool tierDue(const Player& player, const Week& week, int tier) {
  return tier >= 1 && tier <= std::ssize(week.tiers) && daysRechargedSince(player, week.period.started) >= tier;
}

void fetch(Call& call, const pb::Pad1&, pb::activity::DailyRechargeFetchRsp& reply) {
  const Week week = presentWeek(call);
  for (const ActivityRechargeDayRow* day : week.days) {
    auto& row = *reply.mutable_table()->add_rows();
    row.set_id(day->id);
    row.set_picture_type(day->picture_type);
    row.set_picture_id(day->picture_id);
    row.set_day_drop(day->day_drop);
    row.set_data_drop(day->data_drop);
    row.set_flash_item(day->flash_item);
    row.set_activity_describe(day->activity_describe);
  }
  const bool claimed_today = week.state->days.has(week.today);
  reply.set_dailyawardmark(claimed_today ? 2 : todayDue(call, week) ? 1 : 0);
  reply.set_cumulaterecharawardmark(week.state->tiers.twoBitMask(static_cast<int>(week.tiers.size()),
                                                                 [&](int tier) { return tierDue(call, week, tier); }));
}

void award(Call& call, const pb::activity::DailyRechargeAwardReq& request, pb::activity::DailyRechargeAwardRsp& reply) {
  const Week week = presentWeek(call);
  reply.set_type(request.type());
  if (request.type() == CSActivityDailyRechargeAwardType_Daily) {
    week.state->days.claim(week.today, todayDue(call, week));
    giveDrop(call, week.days[week.today - 1]->day_drop);
    return;
  }
  require(request.type() == CSActivityDailyRechargeAwardType_Cumulate, ERR_ILLEGAL_REQ);
  const int tier = request.daily();
  require(tier >= 1 && tier <= std::ssize(week.tiers), ERR_ILLEGAL_REQ);
  week.state->tiers.claim(tier, tierDue(call, week, tier));
  giveDrop(call, week.tiers[tier - 1]->data_drop);
  reply.set_daily(tier);
}

}  // namespace

void installDailyRecharge(DevServer& server) {
  server.on(pb::CSActivityCmd_DailyRechargeFetch, fetch);
  server.on(pb::CSActivityCmd_DailyRechargeAward, award);
}

}  // namespace tarvo::devserver
