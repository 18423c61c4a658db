// The lord carnival: a round of the activity's cycle with login gifts, server and cycle tasks, each claimed once in the
// round, today's tasks, claimed once a server day, and the medal exchange, each entry up to its limit. A login that
// makes an entry claimable is announced by the carnival's reminder.
#include "proto/activity.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/lookup.h"
#include "config/constants.h"
#include "config/economy_codes.h"
#include "config/id_ranges.h"
#include "devserver/activities.h"
#include "devserver/cards.h"
#include "devserver/claims.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"

namespace tarvo::devserver {
namespace {

using namespace pb::activity;

constexpr int REMIND_CARNIVAL = 15;
constexpr int ELITE_LEVELS = 2000;
constexpr int HARD_LEVELS = 1000;
constexpr int DISPLAY_LAIRD_UNIT = 124;

// The counted values.
enum TaskType {
  // These numbers go out in replies as well, so renumbering one changes what the client receives,
  // not only the switch in valueOf.
  LOGIN_DAYS = 1,
  PLAYER_LEVEL = 2,
  LAIRDS_OWNED = 3,
  BATTLES_WON = 5,
  DIAMONDS_SPENT = 6,
  LEVEL_WON = 20,
  ELITE_LEVEL_WON = 21,
};
// Of the four, TODAY_TASK alone changes how an entry is handled: it selects the daily claims, the
// daily reminders and the daily counts. The others are just reported to the client.
enum CarnivalType { LOGIN = 1, SERVER_TASK = 2, TODAY_TASK = 3, CYCLE_TASK = 4 };

// An entry is due once the value counted for task_type reaches task_param.
struct Entry {
  int id;
  int carnival_type;
  int task_type;
  int task_param;
  // Sent with its %d still in place; task_param travels beside it in the same row.
  const char* describe;
  int drop_id;
};

// Ids must stay unique across the kinds, because claims and reminders are keyed by id alone. The
// order matters too: the front entry is the one whose row shows the display unit.
constexpr std::array ENTRIES{
    Entry{101, LOGIN, LOGIN_DAYS, 1, "Log in on %d day", 34001},
    Entry{102, LOGIN, LOGIN_DAYS, 2, "Log in on %d days", 34002},
    Entry{103, LOGIN, LOGIN_DAYS, 3, "Log in on %d days", 34003},
    Entry{104, LOGIN, LOGIN_DAYS, 4, "Log in on %d days", 34004},
    Entry{105, LOGIN, LOGIN_DAYS, 5, "Log in on %d days", 34005},
    Entry{106, LOGIN, LOGIN_DAYS, 6, "Log in on %d days", 34006},
    Entry{107, LOGIN, LOGIN_DAYS, 7, "Log in on %d days", 34007},
    Entry{201, SERVER_TASK, PLAYER_LEVEL, 10, "Reach level %d", 34101},
    Entry{202, SERVER_TASK, PLAYER_LEVEL, 20, "Reach level %d", 34102},
    Entry{203, SERVER_TASK, PLAYER_LEVEL, 30, "Reach level %d", 34103},
    Entry{204, SERVER_TASK, PLAYER_LEVEL, 40, "Reach level %d", 34104},
    Entry{205, SERVER_TASK, LAIRDS_OWNED, 1, "Command %d lord", 34105},
    Entry{206, SERVER_TASK, LAIRDS_OWNED, 2, "Command %d lords", 34106},
    Entry{207, SERVER_TASK, LAIRDS_OWNED, 3, "Command %d lords", 34107},
    Entry{208, SERVER_TASK, LAIRDS_OWNED, 4, "Command %d lords", 34108},
    Entry{301, TODAY_TASK, BATTLES_WON, 1, "Win %d campaign battle today", 34201},
    Entry{302, TODAY_TASK, BATTLES_WON, 5, "Win %d campaign battles today", 34202},
    Entry{303, TODAY_TASK, DIAMONDS_SPENT, 50, "Spend %d diamonds today", 34203},
    Entry{304, TODAY_TASK, DIAMONDS_SPENT, 200, "Spend %d diamonds today", 34204},
    Entry{401, CYCLE_TASK, LEVEL_WON, 3, "Win %d", 34301},
    Entry{402, CYCLE_TASK, LEVEL_WON, 5, "Win %d", 34302},
    Entry{403, CYCLE_TASK, LEVEL_WON, 18, "Win %d", 34303},
    Entry{404, CYCLE_TASK, ELITE_LEVEL_WON, 2001, "Win the elite %d", 34304},
    Entry{405, CYCLE_TASK, ELITE_LEVEL_WON, 2005, "Win the elite %d", 34305},
    Entry{406, CYCLE_TASK, ELITE_LEVEL_WON, 2015, "Win the elite %d", 34306},
};

// The limit holds for the whole round, since the counts are dropped only when a new cycle begins.
struct Offer {
  int id;
  int exchange_num;  // medals
  int exchange_limit;
  int drop_id;
};
constexpr std::array OFFERS{Offer{501, 20, 5, 34401}, Offer{502, 40, 5, 34402},  Offer{503, 60, 3, 34403},
                            Offer{504, 80, 2, 34404}, Offer{505, 100, 2, 34405}, Offer{506, 300, 1, 34406}};

// One player's progress in one round. presentRound brings it up to date, so handlers go through
// that function instead of reading the state directly.
struct Carnival {
  int cycle = 0;
  // A set, so several calls on one server day count once. The days need not be consecutive: days
  // 4, 6 and 9 make three.
  std::set<int> days;  // the server days logged in during the round
  Claims claims;       // by entry
  std::map<int, int> exchanged;
  std::set<int> announced;  // entries already reminded of
  // Today's tasks are claimed and reminded of anew on each server day.
  int today = 0;
  Claims today_claims;
  std::set<int> today_announced;
  TARVO_STORED(Carnival, cycle, days, claims, exchanged, announced, today, today_claims, today_announced)

  Claims& claimsOf(const Entry& entry) { return entry.carnival_type == TODAY_TASK ? today_claims : claims; }
  // The const form serves describe, which reads the round without changing it.
  const Claims& claimsOf(const Entry& entry) const { return entry.carnival_type == TODAY_TASK ? today_claims : claims; }
  std::set<int>& announcedOf(const Entry& entry) {
    return entry.carnival_type == TODAY_TASK ? today_announced : announced;
  }
};

// Returns the player's state for the open round and fails when there is none. Calling it also
// writes: it starts a new round, counts the present day and renews today's tasks as needed.
Carnival& presentRound(const Player& player) {
  const ActivityPeriod period = activityPeriod(player, ACTIVITY_ID_LOAD_CARNIVAL);
  require(period.time > 0, ERR_ACTIVITY_NOT_OPEN);
  Carnival& carnival = player.state<Carnival>();
  // Only the cycle is carried into the new value, so days, claims, exchanges and reminders of the
  // former round all fall back to empty. This has to come before the day is inserted, or the first
  // day of the new round would be wiped.
  if (carnival.cycle != period.cycle) carnival = {.cycle = period.cycle};
  const int day = serverDay(player);
  carnival.days.insert(day);
  // A fresh round has today at 0, so it normally passes through here as well.
  if (carnival.today != day) {
    carnival.today = day;
    // Claims and reminders are cleared together; with only the claims cleared, a renewed task
    // could be claimed again without being announced.
    carnival.today_claims.clear();
    carnival.today_announced.clear();
  }
  return carnival;
}

int lairdsOwned(const Player& player) {
  return static_cast<int>(std::ranges::count_if(player.state<Cards>().owned,
                                                [](const auto& owned) { return utils::isLairdIdRange(owned.first); }));
}

// The highest hero-battle level of a kind won: normal ones below the hard ones, elite ones from 2000 up.
int highestLevelWon(const Player& player, bool elite) {
  int highest = 0;
  for (const int level : taskGoalsReached(player, TASK_TYPE::BATTLE_PVE)) {
    // Both bounds are strict, so levels from 1000 to 2000 count for neither kind. With 5, 1003 and
    // 2004 won, the normal answer is 5 and the elite one 2004.
    if (elite ? level > ELITE_LEVELS : level < HARD_LEVELS) highest = std::max(highest, level);
  }
  // Stays 0 when no level of the kind was won, which is below each level the entries ask for.
  return highest;
}

// The today flag matters only for battles and diamonds; the other values are the same whichever
// way it is set.
int valueOf(const Player& player, const Carnival& carnival, int task_type, bool today) {
  switch (task_type) {
    case LOGIN_DAYS:
      return static_cast<int>(carnival.days.size());
    case PLAYER_LEVEL:
      return levelOf(player);
    case LAIRDS_OWNED:
      return lairdsOwned(player);
    case BATTLES_WON:
      return today ? taskCountToday(player, TASK_TYPE::BATTLE_PVE) : taskCount(player, TASK_TYPE::BATTLE_PVE);
    case DIAMONDS_SPENT:
      return today ? taskCountToday(player, TASK_TYPE::DIAMOND_CONSUM) : taskCount(player, TASK_TYPE::DIAMOND_CONSUM);
    case LEVEL_WON:
      // The highest level and not a count: the entry for level 5 is met by a win on level 8 even
      // if 5 itself was not reached.
      return highestLevelWon(player, false);
    case ELITE_LEVEL_WON:
      return highestLevelWon(player, true);
    default:
      // A type without a case counts as 0, so an entry with a positive parameter would never
      // become due.
      return 0;
  }
}

bool isDue(const Player& player, const Carnival& carnival, const Entry& entry) {
  return valueOf(player, carnival, entry.task_type, entry.carnival_type == TODAY_TASK) >= entry.task_param;
}

void describe(const Player& player, const Carnival& carnival, CarnivalInfo& info) {
  // Several entries share a type; the set reports each type once, in ascending order.
  std::set<int> types;
  for (const Entry& entry : ENTRIES) types.insert(entry.task_type);
  for (const int type : types) {
    CarnivalTypeValue& value = *info.mutable_typevalueinfo()->add_typevalues();
    value.set_type(type);
    value.set_value(valueOf(player, carnival, type, false));
    // The same type is valued a second time with the daily counts, which today's tasks are
    // measured by.
    value.set_type3value(valueOf(player, carnival, type, true));
  }
  for (const Entry& entry : ENTRIES) {
    CarnivalRecv& recv = *info.mutable_recvinfo()->add_recvs();
    recv.set_id(entry.id);
    // 2 is claimed, 1 is claimable and 0 is not reached. The claim is tested first because a
    // claimed entry usually still meets its condition.
    recv.set_stat(carnival.claimsOf(entry).has(entry.id) ? 2 : isDue(player, carnival, entry) ? 1 : 0);
  }
  for (const Offer& offer : OFFERS) {
    CarnivalExchange& exchange = *info.mutable_exchangeinfo()->add_exchanges();
    exchange.set_id(offer.id);
    exchange.set_cnt(lookupOr(carnival.exchanged, offer.id, 0));
  }
}

void fetch(Call& call, const CarnivalFetchReq& request, CarnivalFetchRsp& reply) {
  const Carnival& carnival = presentRound(call);
  reply.set_curcycle(carnival.cycle);
  describe(call, carnival, *reply.mutable_carnivalinfo());
  // The tables are sent only on request; without them the reply holds just the cycle and the
  // player's progress.
  if (request.all() != 1) return;
  for (const Entry& entry : ENTRIES) {
    CarnivalRow& row = *reply.mutable_carnivalnfotabinfo()->add_rows();
    row.set_id(entry.id);
    row.set_drop_id(entry.drop_id);
    row.set_carnival_type(entry.carnival_type);
    row.set_task_type(entry.task_type);
    row.set_task_param(entry.task_param);
    row.set_task_describe(entry.describe);
    row.set_show_unit_id(entry.id == ENTRIES.front().id ? DISPLAY_LAIRD_UNIT : 0);
  }
  for (const Offer& offer : OFFERS) {
    CarnivalExchangeRow& row = *reply.mutable_exchangetabinfo()->add_rows();
    row.set_id(offer.id);
    row.set_exchange_num(offer.exchange_num);
    row.set_exchange_limit(offer.exchange_limit);
    row.set_drop_id(offer.drop_id);
  }
}

void award(Call& call, const CarnivalIdReq& request, CarnivalGainRsp& reply) {
  Carnival& carnival = presentRound(call);
  const auto entry = std::ranges::find(ENTRIES, request.id(), &Entry::id);
  require(entry != ENTRIES.end(), ERR_ILLEGAL_REQ);
  // The entry's kind picks the ledger: 301 is claimed in today_claims, 201 in the round's claims.
  // The claim is made ahead of the drop, so a refused one that throws gives nothing.
  carnival.claimsOf(*entry).claim(entry->id, isDue(call, carnival, *entry));
  reply.set_id(entry->id);
  *reply.mutable_itemlist() = giveDrop(call, entry->drop_id);
}

void exchange(Call& call, const CarnivalIdReq& request, CarnivalGainRsp& reply) {
  Carnival& carnival = presentRound(call);
  const auto offer = std::ranges::find(OFFERS, request.id(), &Offer::id);
  require(offer != OFFERS.end(), ERR_ILLEGAL_REQ);
  // Creates a count of 0 at the first exchange. Being a reference, it lets the increment below
  // reach the stored round.
  int& times = carnival.exchanged[offer->id];
  // Offer 503 has a limit of 3: counts 0, 1 and 2 pass, and the fourth exchange is refused.
  require(times < offer->exchange_limit, ERR_TIMES_LIMIT);
  // Paid before the count rises and the drop is given, so a payment that throws leaves both
  // undone.
  pay(call, ITEM_ID_MEDAL, offer->exchange_num);
  ++times;
  reply.set_id(offer->id);
  *reply.mutable_itemlist() = giveDrop(call, offer->drop_id);
}

// A login counts the day, and tells of the entries that became claimable since the last reminder.
void remindOnSignIn(const Player& player) {
  // Between rounds a login is still normal, so this returns quietly where presentRound would fail
  // the sign-in.
  if (activityPeriod(player, ACTIVITY_ID_LOAD_CARNIVAL).time <= 0) return;
  Carnival& carnival = presentRound(player);
  pb::remind::RemindMsg remind;
  remind.set_type(REMIND_CARNIVAL);
  for (const Entry& entry : ENTRIES) {
    if (carnival.claimsOf(entry).has(entry.id) || carnival.announcedOf(entry).contains(entry.id)) continue;
    // An entry that is not due is left unmarked, so the next login looks at it again.
    if (!isDue(player, carnival, entry)) continue;
    // Marked by kind, so one of today's tasks can be announced again on another server day while a
    // round entry is announced once.
    carnival.announcedOf(entry).insert(entry.id);
    remind.mutable_carnivalarg()->add_ids(entry.id);
  }
  if (remind.carnivalarg().ids_size() > 0) pushRemind(player, remind);
}

}  // namespace

void installLordCarnival(DevServer& server) {
  server.on(pb::CSActivityCmd_CarnivalFetch, fetch);
  server.on(pb::CSActivityCmd_CarnivalAward, award);
  server.on(pb::CSActivityCmd_CarnivalExchange, exchange);
  // Through this hook a login counts toward the login gifts even if the player doesn't open the
  // carnival that day.
  server.onSignIn(GAME_NAME, remindOnSignIn);
}

}  // namespace tarvo::devserver
