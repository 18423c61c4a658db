// The daily recharge and its newer form: for seven days, an award for each day with enough bought, and tiers for the
// number of days on which the player recharged. The newer one reads its own set of days, names a tier by its day and
// tells today's diamonds.
#include "proto/activity.h"

#include <algorithm>
#include <optional>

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
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

using pb::activity::CSActivityDailyRechargeAwardType_Cumulate;
using pb::activity::CSActivityDailyRechargeAwardType_Daily;

constexpr int DAYS = 7;
constexpr int GROUP = 1;      // the set of days that the table offers first
constexpr int NEW_GROUP = 2;  // the newer activity's
// A row's id is its group times this stride plus the day, so 2003 is day 3 of the newer activity's
// set.
constexpr int GROUP_STRIDE = 1000;
constexpr int REMIND_NEW_DAILY_RECHARGE = 23;

// The two activities have records of separate types although the fields match, because the state
// is looked up by type. The template argument of weekOf chooses between them, and a shared type
// would mix their claims.
struct DailyRecharge {
  int cycle = 0;
  Claims days;   // today's awards, by the day of the activity
  Claims tiers;  // by the tier's place
  TARVO_STORED(DailyRecharge, cycle, days, tiers)
};

struct NewDailyRecharge {
  int cycle = 0;
  Claims days;
  Claims tiers;  // by the day that carries the tier
  TARVO_STORED(NewDailyRecharge, cycle, days, tiers)
};

// What a request needs to know of the running week. The claim pointers lead into the player's
// stored record, so claims made through a const Week are still kept.
struct Week {
  ActivityPeriod period;
  int today = 1;                                     // 1 to 7
  std::vector<const ActivityRechargeDayRow*> days;   // day n at n - 1
  std::vector<const ActivityRechargeDayRow*> tiers;  // the days that carry a tier, in order
  Claims* claimed_days = nullptr;
  Claims* claimed_tiers = nullptr;
};

// None while the activity is not running, or its table lacks today.
template <typename State>
std::optional<Week> weekOf(const Player& player, int activity_id, int group) {
  Week week{.period = activityPeriod(player, activity_id)};
  if (week.period.time <= 0) return std::nullopt;
  // The period's time is the seconds that remain, and the division drops the part of a day. With
  // 200000 seconds left, 200000 / 86400 is 2 and today is day 5. A full seven days left would give
  // 0, which the clamp raises to 1.
  week.today = std::clamp(DAYS - week.period.time / SECONDS_PER_DAY, 1, DAYS);
  for (int day = 1; day <= DAYS; ++day) {
    const auto* row = player.config().read(ACTIVITY_RECHARGE_DAY_CONFIG, group * GROUP_STRIDE + day);
    // The first missing day ends the set, so later rows behind a gap are not seen.
    if (!row) break;
    week.days.push_back(row);
    // Only days with a data_drop above 0 carry a tier, so a tier's place here may differ from its
    // day.
    if (row->data_drop > 0) week.tiers.push_back(row);
  }
  // This guarantees that days[today - 1] exists, which todayDue and both award handlers rely on
  // without checking.
  if (std::ssize(week.days) < week.today) return std::nullopt;
  State& state = player.state<State>();
  // A new cycle clears the day claims and the tier claims together. The pointers below are taken
  // from the same record, which is assigned in place.
  if (state.cycle != week.period.cycle) state = {.cycle = week.period.cycle};
  week.claimed_days = &state.days;
  week.claimed_tiers = &state.tiers;
  return week;
}

template <typename State>
Week presentWeek(const Player& player, int activity_id, int group) {
  // weekOf returns nothing for two reasons. Testing the period first lets the client hear that the
  // activity is closed, and leaves the config error for a table that lacks today.
  require(activityPeriod(player, activity_id).time > 0, ERR_ACTIVITY_NOT_OPEN);
  std::optional<Week> week = weekOf<State>(player, activity_id, group);
  require(week.has_value(), ERR_CONFIG_NOT_FOUND);
  return *week;
}

Week presentWeek(const Player& player) { return presentWeek<DailyRecharge>(player, ACTIVITY_ID_RECHARGE_DAY, GROUP); }

Week presentNewWeek(const Player& player) {
  return presentWeek<NewDailyRecharge>(player, ACTIVITY_ID_RECHARGE_DAY_NEW, NEW_GROUP);
}

// The activity's days are counted back from its end, as the client counts them: day 7 is its last 24 hours.
std::int64_t todayStarted(const Player& player, const Week& week) {
  // Day n begins 8 - n days before the end. With 200000 seconds left on day 5, that is 259200
  // seconds before the end, or 59200 seconds ago. The start of the period is the lower limit, so
  // purchases made before the activity do not count.
  const std::int64_t end = player.now() + week.period.time;
  return std::max(end - std::int64_t{DAYS + 1 - week.today} * SECONDS_PER_DAY, week.period.started);
}

int rechargedToday(const Player& player, const Week& week) {
  return rechargedSince(player, todayStarted(player, week));
}

bool todayDue(const Player& player, const Week& week) {
  // The minimum of 1 means that a row asking for 0 diamonds still needs a purchase today.
  return rechargedToday(player, week) >= std::max(week.days[week.today - 1]->diamond, 1);
}

// Here a tier goes by its place in the list: the nth wants n recharged days, whichever day's row
// carries it. If days 3, 5 and 7 carry tiers, the second is due after two recharged days.
bool tierDue(const Player& player, const Week& week, int tier) {
  return tier >= 1 && tier <= std::ssize(week.tiers) && daysRechargedSince(player, week.period.started) >= tier;
}

// Both activities answer with the same table message, so one function fills it for either.
void describeDays(const Week& week, pb::activity::DailyRechargeFetchRsp::Days& table) {
  for (const ActivityRechargeDayRow* day : week.days) {
    auto& row = *table.add_rows();
    row.set_id(day->id);
    row.set_picture_type(day->picture_type);
    row.set_picture_id(day->picture_id);
    row.set_day_drop(day->day_drop);
    row.set_data_drop(day->data_drop);
    row.set_flash_item(day->flash_item);
    row.set_activity_describe(day->activity_describe);
    row.set_diamond(day->diamond);
  }
}

int todayMark(const Player& player, const Week& week) {
  // 2 is claimed, 1 is ready to claim and 0 is not yet earned. The claim is tested first, because
  // a claimed day usually still meets its condition.
  return week.claimed_days->has(week.today) ? 2 : todayDue(player, week) ? 1 : 0;
}

void fetch(Call& call, const pb::Pad1&, pb::activity::DailyRechargeFetchRsp& reply) {
  const Week week = presentWeek(call);
  describeDays(week, *reply.mutable_table());
  reply.set_dailyawardmark(todayMark(call, week));
  reply.set_cumulaterecharawardmark(week.claimed_tiers->twoBitMask(
      static_cast<int>(week.tiers.size()), [&](int tier) { return tierDue(call, week, tier); }));
}

// The type decides what the request's daily field means: a daily award ignores it and uses the
// server's own day, while a cumulative one reads it as the tier's place.
void award(Call& call, const pb::activity::DailyRechargeAwardReq& request, pb::activity::DailyRechargeAwardRsp& reply) {
  const Week week = presentWeek(call);
  reply.set_type(request.type());
  if (request.type() == CSActivityDailyRechargeAwardType_Daily) {
    // The day index is the claim's number, so each day of the week can be claimed separately but a
    // past day can no longer be reached.
    week.claimed_days->claim(week.today, todayDue(call, week));
    giveDrop(call, week.days[week.today - 1]->day_drop);
    return;
  }
  require(request.type() == CSActivityDailyRechargeAwardType_Cumulate, ERR_ILLEGAL_REQ);
  const int tier = request.daily();
  // The range is checked before the tier's row is read below.
  require(tier >= 1 && tier <= std::ssize(week.tiers), ERR_ILLEGAL_REQ);
  week.claimed_tiers->claim(tier, tierDue(call, week, tier));
  giveDrop(call, week.tiers[tier - 1]->data_drop);
  reply.set_daily(tier);
}

// The newer one's tiers go by the day that carries them: the tier of day n wants n days recharged.
const ActivityRechargeDayRow* tierOfDay(const Week& week, int day) {
  // The remainder strips the group from the id, so 2005 is day 5.
  const auto found = std::ranges::find_if(week.tiers, [day](const auto* row) { return row->id % GROUP_STRIDE == day; });
  return found == week.tiers.end() ? nullptr : *found;
}

// A day that carries no tier is never due. If day 5 carries one, it wants five recharged days,
// even when it is only the second tier in the list.
bool dayTierDue(const Player& player, const Week& week, int day) {
  return tierOfDay(week, day) && daysRechargedSince(player, week.period.started) >= day;
}

void fetchNew(Call& call, const pb::Pad1&, pb::activity::NewDailyRechargeFetchRsp& reply) {
  const Week week = presentNewWeek(call);
  describeDays(week, *reply.mutable_table());
  reply.set_dailyawardmark(todayMark(call, week));
  reply.set_dailydiamond(rechargedToday(call, week));
  // The mask covers all seven days rather than the list of tiers, since claims here are numbered
  // by day.
  reply.set_cumulaterecharawardmark(
      week.claimed_tiers->twoBitMask(DAYS, [&](int day) { return dayTierDue(call, week, day); }));
}

void awardNew(Call& call, const pb::activity::DailyRechargeAwardReq& request,
              pb::activity::NewDailyRechargeAwardRsp& reply) {
  const Week week = presentNewWeek(call);
  reply.set_type(request.type());
  reply.set_daily(request.daily());
  int drop = 0;
  if (request.type() == CSActivityDailyRechargeAwardType_Daily) {
    // Unlike the older award, the client must name the day. A request that still names yesterday
    // after the day has turned is refused instead of claiming the new day's award.
    require(request.daily() == week.today, ERR_ILLEGAL_REQ);
    week.claimed_days->claim(week.today, todayDue(call, week));
    drop = week.days[week.today - 1]->day_drop;
  } else {
    require(request.type() == CSActivityDailyRechargeAwardType_Cumulate, ERR_ILLEGAL_REQ);
    const ActivityRechargeDayRow* tier = tierOfDay(week, request.daily());
    // This also refuses 0, days past the seventh and days without a tier, as none of them matches
    // a row.
    require(tier != nullptr, ERR_ILLEGAL_REQ);
    week.claimed_tiers->claim(request.daily(), dayTierDue(call, week, request.daily()));
    drop = tier->data_drop;
  }
  *reply.mutable_list() = giveDrop(call, drop);
}

}  // namespace

// Tells the red tips whether an award is ready. It calls weekOf rather than presentWeek, so a
// closed activity or a short table gives false and does not refuse the request that asked for the
// tips.
bool dailyRechargeWaits(const Player& player) {
  const std::optional<Week> week = weekOf<DailyRecharge>(player, ACTIVITY_ID_RECHARGE_DAY, GROUP);
  if (!week) return false;
  if (todayMark(player, *week) == 1) return true;
  for (int tier = 1; tier <= std::ssize(week->tiers); ++tier) {
    if (tierDue(player, *week, tier) && !week->claimed_tiers->has(tier)) return true;
  }
  return false;
}

bool newDailyRechargeWaits(const Player& player) {
  const std::optional<Week> week = weekOf<NewDailyRecharge>(player, ACTIVITY_ID_RECHARGE_DAY_NEW, NEW_GROUP);
  if (!week) return false;
  if (todayMark(player, *week) == 1) return true;
  // The claims are numbered by day here, so the loop runs over days; dayTierDue passes over those
  // without a tier.
  for (int day = 1; day <= DAYS; ++day) {
    if (dayTierDue(player, *week, day) && !week->claimed_tiers->has(day)) return true;
  }
  return false;
}

void remindNewDailyRecharge(const Player& player) { pushRemind(player, REMIND_NEW_DAILY_RECHARGE); }

void installDailyRecharge(DevServer& server) {
  server.on(pb::CSActivityCmd_DailyRechargeFetch, fetch);
  server.on(pb::CSActivityCmd_DailyRechargeAward, award);
  server.on(pb::CSActivityCmd_NewDailyRechargeFetch, fetchNew);
  server.on(pb::CSActivityCmd_NewDailyRechargeAward, awardNew);
}

}  // namespace tarvo::devserver
