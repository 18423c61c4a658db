/*
 * Runs the seven-day event: its tasks are flagged as claimable or claimed, awards are claimed
 * against those flags, and a reminder goes out when a target is reached. flagOf is the one judge
 * of a task's state, and the fetch, the claim and the reminder all ask it. The event's day is
 * worked out from the role's creation time, while claimed tasks and reminders already sent are
 * kept in the stored record. Once the day is past lastDay, fetches and claims are refused and
 * reminders stop.
 */
#include "proto/seven_day.h"

#include <set>

#include "base/calendar.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/seven_day_config.h"
#include "config/tables/seven_day_last_config.h"
#include "devserver/activities.h"
#include "devserver/cards.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

using namespace pb::seven_day;

constexpr int RESULT_EVENT_OVER = 1002801;
constexpr int DAYS_A_CYCLE = 7;
constexpr int HERO_IDS_BELOW = 500;  // lords and magic are not heroes
constexpr int FLAG_CLAIMABLE = 1;
constexpr int FLAG_CLAIMED = 2;
constexpr int REMIND_SEVEN_DAY = 14;

struct SevenDay {
  Claims claimed;      // tasks claimed and bargains bought, by id
  std::set<int> told;  // targets that a reminder has said are reached

  TARVO_STORED(SevenDay, claimed, told)
};

// Counts from 1 on the day the role was made, turning at the server's midnight.
int eventDay(const Player& player) {
  // Both stamps become server-local day numbers before the subtraction, so midnights count and not
  // full 24 hours: a role made at 23:00 is on day 2 at 00:30.
  const auto dayOf = [](std::int64_t stamp) { return (stamp + DevServer::TIME_ZONE) / SECONDS_PER_DAY; };
  return static_cast<int>(dayOf(player.now()) - dayOf(player.state<Role>().create_time)) + 1;
}

// A row of the table stands for one cycle, so two rows end the event after day 14.
int lastDay(const Player& player) {
  return static_cast<int>(player.config().rows(SEVEN_DAY_LAST_CONFIG).size()) * DAYS_A_CYCLE;
}

int heroCount(const Player& player) {
  return static_cast<int>(std::ranges::count_if(player.state<Cards>().owned,
                                                [](const auto& entry) { return entry.first < HERO_IDS_BELOW; }));
}

// The progress that the stand-in keeps of each kind of task; the others never come true here.
std::optional<int> progress(const Player& player, SEVEN_DAY_TYPE type) {
  // No value means that the kind isn't counted, which differs from a count of 0: the last test in
  // flagOf fails, and remindSevenDay skips the task.
  switch (type) {
    case SEVEN_DAY_TYPE::PLAYER_LEVEL:
      return levelOf(player);
    case SEVEN_DAY_TYPE::HERO_NUM:
      return heroCount(player);
    default:
      return std::nullopt;
  }
}

int flagOf(const Player& player, const SevenDayRow& task) {
  if (player.state<SevenDay>().claimed.has(task.id)) return FLAG_CLAIMED;
  // A task of a later day stays shut, while one of an earlier day can still be claimed until the
  // event ends.
  if (task.day > eventDay(player)) return 0;
  if (task.type == SEVEN_DAY_TYPE::DAILY_LOGIN || task.type == SEVEN_DAY_TYPE::DAILY_SHOP) return FLAG_CLAIMABLE;
  const std::optional<int> value = progress(player, task.type);
  return value && *value >= task.type_param ? FLAG_CLAIMABLE : 0;
}

void fetch(Call& call, const auto&, FetchRsp& reply) {
  const int day = eventDay(call);
  require(day <= lastDay(call), RESULT_EVENT_OVER);
  // Days 1 to 7 give week 1, and day 8 gives (8 - 1) / 7 + 1 = 2.
  reply.set_curweek((day - 1) / DAYS_A_CYCLE + 1);
  reply.set_createtime(call.state<Role>().create_time);
  for (const SevenDayRow& task : call.config().rows(SEVEN_DAY_CONFIG)) {
    if (const int flag = flagOf(call, task); flag > 0) {
      auto& award = *reply.mutable_awardinfo()->add_award();
      award.set_id(task.id);
      award.set_stat(flag);
    }
  }
  for (const SEVEN_DAY_TYPE type : {SEVEN_DAY_TYPE::PLAYER_LEVEL, SEVEN_DAY_TYPE::HERO_NUM}) {
    auto& value = *reply.mutable_typevalueinfo()->add_typevalues();
    value.set_type(static_cast<int>(type));
    value.set_curvalue(progress(call, type).value_or(0));
  }
}

void award(Call& call, const AwardReq& request, AwardRsp& reply) {
  require(eventDay(call) <= lastDay(call), RESULT_EVENT_OVER);
  const SevenDayRow& task = required(call.config().read(SEVEN_DAY_CONFIG, request.id()), ERR_ILLEGAL_REQ);
  call.state<SevenDay>().claimed.claim(task.id, flagOf(call, task) == FLAG_CLAIMABLE);
  // Claiming a daily shop task is a purchase, so its price is charged here.
  if (task.type == SEVEN_DAY_TYPE::DAILY_SHOP) pay(call, ITEM_ID_DIAMOND, task.diamond_new);
  reply.set_id(task.id);
  *reply.mutable_iteminfolist() = giveDrop(call, task.drop_id);
}

}  // namespace

void remindSevenDay(const Player& player) {
  if (eventDay(player) > lastDay(player)) return;
  std::set<int>& told = player.state<SevenDay>().told;
  pb::remind::RemindMsg remind;
  for (const SevenDayRow& task : player.config().rows(SEVEN_DAY_CONFIG)) {
    // Login and shop tasks have no progress value, so they are passed over although flagOf may
    // call them claimable.
    if (!progress(player, task.type) || flagOf(player, task) != FLAG_CLAIMABLE) continue;
    if (told.insert(task.id).second) remind.mutable_sevendayarg()->add_ids(task.id);
  }
  if (remind.sevendayarg().ids_size() == 0) return;
  remind.set_type(REMIND_SEVEN_DAY);
  pushRemind(player, remind);
}

void installSevenDay(DevServer& server) {
  server.on(pb::CSSevenDayCmd_Fetch, [](Call& call, const auto& request, auto& reply) { fetch(call, request, reply); });
  server.on(pb::CSSevenDayCmd_Award, award);
}

}  // namespace tarvo::devserver
