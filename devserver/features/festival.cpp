// The festivals: one at a time, begun by the control word `grant festival ID [DAYS]` (the id is its table's key), which
// tells the player at once; naming the running festival ends it. Its tasks: login days, recharges of given amounts in
// each payment family, and exchanges of the festival's own items.
#include "proto/festival.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/calendar.h"
#include "base/lookup.h"
#include "config/config_reader.h"
#include "config/tables/activity_festival_switch_config.h"
#include "devserver/activities.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/recharges.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

using namespace pb::festival;

// Keeps one calendar entry shared by all players and, for each player, a record of festival days
// and claims. The grant writes the calendar; fetch and getAward first ask running() for it, then
// progressIn() for the player's record, which also notes the current day. Both take completions
// from finished(), so the counts shown and the claims allowed follow the same rule. Exchange costs
// are stored by place, and itemsOf() turns the places into item ids from the festival's table row.
constexpr int REMIND_FESTIVAL = 26;
constexpr int DEFAULT_DAYS = 7;
// The reply's login mask has 32 bits, and shifting by 32 or more is undefined, so fetch compares
// day counts with this first.
constexpr int MASK_DAYS = 32;
enum TaskType { LOGIN = 1, RECHARGE_STORE = 2, RECHARGE_OTHER = 3, EXCHANGE = 4 };

// type_param depends on the type: a number of days for LOGIN, the diamonds of one payment for the
// recharges, unused for EXCHANGE. drop_num is how many times the reward can be claimed, and each
// claim gives drop_id once.
struct Task {
  int id;
  int type;
  int type_param;
  int drop_num;
  int drop_id;
  const char* describe;
  std::array<int, 4> costs;  // of the festival's items 1 to 4
};

constexpr std::array TASKS{
    Task{101, LOGIN, 1, 1, 35001, "Festival greetings: log in", {}},
    Task{102, LOGIN, 2, 1, 35002, "Log in on 2 days of the festival", {}},
    Task{103, LOGIN, 3, 1, 35003, "Log in on 3 days of the festival", {}},
    Task{104, LOGIN, 5, 1, 35004, "Log in on 5 days of the festival", {}},
    Task{105, LOGIN, 7, 1, 35005, "Log in on every day of the festival", {}},
    Task{201, RECHARGE_STORE, 60, 2, 35101, "Recharge 60", {}},
    Task{202, RECHARGE_STORE, 300, 2, 35102, "Recharge 300", {}},
    Task{203, RECHARGE_STORE, 980, 1, 35103, "Recharge 980", {}},
    Task{301, RECHARGE_OTHER, 60, 2, 35104, "Recharge 60", {}},
    Task{302, RECHARGE_OTHER, 300, 2, 35105, "Recharge 300", {}},
    Task{303, RECHARGE_OTHER, 980, 1, 35106, "Recharge 980", {}},
    Task{401, EXCHANGE, 0, 5, 35201, "Festive summons", {2, 0, 0, 0}},
    Task{402, EXCHANGE, 0, 5, 35202, "A star ticket", {2, 2, 0, 0}},
    Task{403, EXCHANGE, 0, 3, 35203, "Hero pieces", {3, 3, 3, 0}},
    Task{404, EXCHANGE, 0, 3, 35204, "Lord pieces", {2, 2, 2, 2}},
    Task{405, EXCHANGE, 0, 2, 35205, "A sack of diamonds", {5, 5, 5, 5}},
    Task{406, EXCHANGE, 0, 1, 35206, "Tavern tickets", {10, 10, 10, 10}},
};

// The festival that runs for everybody.
struct FestivalCalendar {
  int id = 0;  // 0: none
  std::int64_t start = 0;
  std::int64_t end = 0;
  TARVO_STORED(FestivalCalendar, id, start, end)
};

// One record per player, holding a single festival: progressIn() replaces it when the calendar's
// id differs.
struct FestivalProgress {
  int id = 0;
  // A set, so several requests on the same day count as one day.
  std::set<int> days;          // server days logged in during it
  std::map<int, int> claimed;  // by task
  TARVO_STORED(FestivalProgress, id, days, claimed)
};

// An ended festival stays in the calendar and is only hidden by the time check. The end itself is
// already outside: at now == end the result is null. The start needs no check because the grant
// sets it to the current time.
const FestivalCalendar* running(const Player& player) {
  const FestivalCalendar& calendar = player.shared<FestivalCalendar>();
  return calendar.id > 0 && player.now() < calendar.end ? &calendar : nullptr;
}

int typeOf(const Player& player, int id) {
  const ActivityFestivalSwitchRow* row = player.config().read(ACTIVITY_FESTIVAL_SWITCH_CONFIG, id);
  return row ? row->type : 0;
}

// The day goes in before any caller counts days, so task 101 is already finished in a player's
// first fetch.
FestivalProgress& progressIn(const Player& player, const FestivalCalendar& calendar) {
  FestivalProgress& progress = player.state<FestivalProgress>();
  if (progress.id != calendar.id) progress = {.id = calendar.id};
  progress.days.insert(serverDay(player));
  return progress;
}

// Counts single payments of exactly this amount and never adds them up: payments of 60, 60 and 300
// give 2 for 60, 1 for 300 and 0 for 980.
int recharges(const Player& player, const FestivalCalendar& calendar, int diamonds) {
  const auto& payments = player.state<RechargeLedger>().payments;
  return static_cast<int>(std::ranges::count_if(payments, [&](const RechargePayment& payment) {
    return payment.at >= calendar.start && payment.diamonds == diamonds;
  }));
}

// Completions so far, claimed or not; an exchange can always be made while claims are left.
int finished(const Player& player, const FestivalCalendar& calendar, const FestivalProgress& progress,
             const Task& task) {
  switch (task.type) {
    case LOGIN:
      return std::ssize(progress.days) >= task.type_param ? 1 : 0;
    case RECHARGE_STORE:
    case RECHARGE_OTHER:
      // Capped at the claims allowed: three payments of 60 still count as 2 for task 201.
      return std::min(recharges(player, calendar, task.type_param), task.drop_num);
    default:
      return task.drop_num;
  }
}

// A missing row gives four zeros, which describeTask() treats as places without an item.
std::array<int, 4> itemsOf(const Player& player, int id) {
  const ActivityFestivalSwitchRow* row = player.config().read(ACTIVITY_FESTIVAL_SWITCH_CONFIG, id);
  if (!row) return {};
  return {row->item[0], row->item[1], row->item[2], row->item[3]};
}

void describeTask(const Player& player, int festival, const Task& task, TaskInfo& out) {
  out.set_id(task.id);
  out.set_type(task.type);
  out.set_type_param(task.type_param);
  out.set_drop_num(task.drop_num);
  out.set_drop_id(task.drop_id);
  out.set_drop_describe(task.describe);
  if (task.type != EXCHANGE) return;
  const std::array<int, 4> items = itemsOf(player, festival);
  // The two arrays run parallel to the four places, so one index picks the item, its setter and
  // the setter of its count.
  const std::array setters{&TaskInfo::set_item1, &TaskInfo::set_item2, &TaskInfo::set_item3, &TaskInfo::set_item4};
  const std::array counts{&TaskInfo::set_item1_num, &TaskInfo::set_item2_num, &TaskInfo::set_item3_num,
                          &TaskInfo::set_item4_num};
  for (std::size_t place = 0; place < items.size(); ++place) {
    // Places without a cost or an item stay unset in the reply: task 401 costs two of the first
    // item, so only item1 and item1_num can be filled.
    if (task.costs[place] <= 0 || items[place] <= 0) continue;
    (out.*setters[place])(items[place]);
    (out.*counts[place])(task.costs[place]);
  }
}

void fetch(Call& call, const pb::Pad1&, FetchRsp& reply) {
  const FestivalCalendar* calendar = running(call);
  require(calendar != nullptr, ERR_ACTIVITY_NOT_OPEN);
  const FestivalProgress& progress = progressIn(call, *calendar);
  reply.set_festivaltype(calendar->id);
  reply.set_onlinedays(static_cast<int>(progress.days.size()));
  reply.set_endtime(calendar->end);
  std::uint32_t mask = 0;
  for (const Task& task : TASKS) {
    describeTask(call, calendar->id, task, *reply.add_infos());
    const int claimed = lookupOr(progress.claimed, task.id, 0);
    // Login tasks report through the mask instead of the award list. The bit is the day count, not
    // the task id: claiming tasks 101 and 103 sets bits 1 and 3, a mask of 10.
    if (task.type == LOGIN) {
      if (claimed > 0 && task.type_param < MASK_DAYS) mask |= 1U << task.type_param;
      continue;
    }
    AwardCount& count = *reply.add_awardlists();
    count.set_awardid(task.id);
    count.set_gottimes(claimed);
    // The reply carries what is still to be claimed: 2 finished and 1 claimed give 1.
    count.set_finishtimes(std::max(finished(call, *calendar, progress, task) - claimed, 0));
  }
  reply.set_onlineawardkey(static_cast<std::int32_t>(mask));
}

void getAward(Call& call, const GetAwardReq& request, GetAwardRsp& reply) {
  const FestivalCalendar* calendar = running(call);
  require(calendar != nullptr, ERR_ACTIVITY_NOT_OPEN);
  FestivalProgress& progress = progressIn(call, *calendar);
  const auto task = std::ranges::find(TASKS, request.awardid(), &Task::id);
  require(task != TASKS.end(), ERR_ILLEGAL_REQ);
  // A reference into the record, so the increment below is what stores the claim. A task not yet
  // claimed starts at 0 here.
  int& claimed = progress.claimed[task->id];
  // The order of the two checks picks the error. With one payment of 60, task 201 can be claimed
  // once and then fails as not finished; after a second payment it can be claimed again, and a
  // third try meets the limit of 2.
  require(claimed < task->drop_num, ERR_TIMES_LIMIT);
  require(claimed < finished(call, *calendar, progress, *task), ERR_NOT_FINISHED);
  const std::array<int, 4> items = itemsOf(call, calendar->id);
  for (std::size_t place = 0; place < items.size(); ++place) {
    if (task->type == EXCHANGE && task->costs[place] > 0) pay(call, items[place], task->costs[place]);
  }
  ++claimed;
  reply.set_awardid(task->id);
  *reply.mutable_list() = giveDrop(call, task->drop_id);
}

void tellFestival(const Player& player, int festival_type) {
  pb::remind::RemindMsg remind;
  remind.set_type(REMIND_FESTIVAL);
  remind.mutable_festivalarg()->set_festivaltype(festival_type);
  pushRemind(player, remind);
}

}  // namespace

void describeFestivalTips(const Player& player, pb::remind::RedTips& tips) {
  const FestivalCalendar* calendar = running(player);
  tips.set_festivalflag(calendar ? typeOf(player, calendar->id) : 0);
}

void installFestival(DevServer& server) {
  server.on(pb::CSFestivalCmd_Fetch, fetch);
  server.on(pb::CSFestivalCmd_GetAward, getAward);
  // Without a number, at(0) throws before anything changes. An id whose row is missing or has no
  // positive type is refused, so the calendar never holds one.
  server.onGrant("festival", [](const Player& player, const auto& numbers) {
    const int id = numbers.at(0);
    const int type = typeOf(player, id);
    require(type > 0, ERR_ILLEGAL_REQ);
    FestivalCalendar& calendar = player.shared<FestivalCalendar>();
    // Only a festival still running is ended by its own id. The same id after its end begins it
    // anew, and another id replaces the running one.
    if (running(player) && calendar.id == id) {
      calendar = {};
    } else {
      const int days = numbers.size() > 1 ? numbers.at(1) : DEFAULT_DAYS;
      // Widened to 64 bits before multiplying, as the seconds of a long festival would overflow an
      // int. The default 7 days make 604800 seconds.
      calendar = {.id = id, .start = player.now(), .end = player.now() + std::int64_t{days} * SECONDS_PER_DAY};
    }
    tellFestival(player, type);
  });
}

}  // namespace tarvo::devserver
