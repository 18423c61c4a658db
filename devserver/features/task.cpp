// Main, daily, timed and brotherhood tasks.
#include "proto/task.h"

#include <algorithm>
#include <set>

#include "base/calendar.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/id_ranges.h"
#include "config/tables/reward_task_config.h"
#include "config/tables/task_info_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/activities.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"
#include "proto/daily_job.h"
#include "proto/remind.h"

namespace tarvo::devserver {
namespace {

// The numbers go to the client, and their order matters here too: NOT_DONE is 0, so it tests false
// in fetchMain, and CLAIMED is the highest, so std::max can't undo a claim.
enum Flag { NOT_DONE, CLAIMABLE, CLAIMED };

constexpr int FRAT_SHARE = 1;  // the other is the invitation
const Items SHARE_AWARD{{ITEM_ID_DIAMOND, 50}, {ITEM_ID_GOLD, 5000}};
const Items INVITE_AWARD{{ITEM_ID_DIAMOND, 10}, {ITEM_ID_FOOD, 20}};

struct Bounty {
  int id = 0;
  // Subtracted from today's count, so that what was done before the offer doesn't help: offered at
  // 4 and now at 6 gives a progress of 2.
  int counted_before = 0;  // of its kind today, when it was offered
  bool swapped = false;
  bool claimed = false;

  TARVO_STORED(Bounty, id, counted_before, swapped, claimed)
};

struct Tasks {
  std::set<int> claimed_main;
  // Place ids reached, by task type. Unlike the day's fields, they aren't cleared when the day
  // turns.
  std::map<TASK_TYPE, std::set<int>> places;
  std::set<int> claimed_today;
  Flag invite = NOT_DONE;  // today
  Flag share = NOT_DONE;   // this week
  int day = 0;
  // What the last reminders spoke of, so that each claimable task is announced once.
  std::set<int> reminded;
  std::vector<Bounty> bounties;  // today's offer

  TARVO_STORED(Tasks, claimed_main, places, claimed_today, invite, share, day, reminded, bounties)
};

Tasks& tasksOf(const Player& player) {
  Tasks& tasks = player.state<Tasks>();
  // The week is compared while tasks.day still holds the day of the last visit, so this must stand
  // before dayTurned. Nothing else here writes that field.
  if (weekOf(tasks.day) != weekOf(serverDay(player))) tasks.share = NOT_DONE;
  if (dayTurned(player, tasks.day)) {
    tasks.claimed_today.clear();
    tasks.invite = NOT_DONE;
    tasks.bounties.clear();
    // Main tasks stay announced across days, while daily ids are dropped so that they can be
    // announced again. Ids without a row go too.
    std::erase_if(tasks.reminded, [&player](int id) {
      const TaskInfoRow* task = player.config().read(TASK_INFO_CONFIG, id);
      return !task || task->mb_type != MB_TYPE_MAIN;
    });
  }
  return tasks;
}

// Finds the highest value of one field, given as a pointer to member, over the owned cards. Laird
// cards are left out, and the last argument picks either magic cards or the others. Without a
// matching card the answer is 0.
int bestCard(const Player& player, int OwnedCard::*measure, bool magic = false) {
  int best = 0;
  for (const auto& [id, card] : player.state<Cards>().owned) {
    if (!utils::isLairdIdRange(id) && utils::inMagicIdRange(id) == magic) best = std::max(best, card.*measure);
  }
  return best;
}

// For these two kinds task_param is the id of a place to reach, not a number to count up to, so it
// must not be compared with a progress value.
bool aimsAtPlace(const TaskInfoRow& task) {
  return task.task_type == TASK_TYPE::BATTLE_PVE || task.task_type == TASK_TYPE::SEACH_FOG;
}

int mainProgress(const Player& player, const TaskInfoRow& task) {
  switch (task.task_type) {
    case TASK_TYPE::HERO_UP:
      return bestCard(player, &OwnedCard::level);
    case TASK_TYPE::HERO_STAR:
      return bestCard(player, &OwnedCard::star);
    case TASK_TYPE::HERO_EXCLUSIVE:
      return bestCard(player, &OwnedCard::exclusive_lv);
    case TASK_TYPE::MAGIC_UP:
      return bestCard(player, &OwnedCard::level, true);
    case TASK_TYPE::BUILDING_UP:
      return buildingLevel(player, task.task_subtype);
    default:
      // Place tasks report 0, as they have no count; mainFlag looks in places for them instead.
      return aimsAtPlace(task) ? 0 : taskCount(player, task.task_type);
  }
}

int dailyProgress(const Player& player, const TaskInfoRow& task) {
  switch (task.task_type) {
    case TASK_TYPE::LOGIN:
      return 1;
    case TASK_TYPE::VIP_FOOD:
      return required(vipRow(player)).is_task > 0;
    default:
      return taskCountToday(player, task.task_type);
  }
}

// Judges the goal alone. Level and predecessor aren't looked at, so a task can read as claimable
// before its turn; claimMain and shownMainFlags add those tests.
Flag mainFlag(const Player& player, const TaskInfoRow& task) {
  Tasks& tasks = tasksOf(player);
  if (tasks.claimed_main.contains(task.id)) return CLAIMED;
  const bool done = aimsAtPlace(task) ? tasks.places[task.task_type].contains(task.task_param)
                                      : mainProgress(player, task) >= task.task_param;
  return done ? CLAIMABLE : NOT_DONE;
}

bool isWindowOpen(const Player& player, const TaskInfoRow& task) {
  // Both times are in seconds of the server's day. With open_time 43200 and value_time 7200 the
  // window runs from 12:00 up to but not including 14:00: 13:00 gives 3600, which is inside. After
  // midnight the difference is negative, so a window can't reach into the next day.
  const auto since_opening = (player.now() + DevServer::TIME_ZONE) % SECONDS_PER_DAY - task.open_time;
  return since_opening >= 0 && since_opening < task.value_time;
}

Flag dailyFlag(const Player& player, const TaskInfoRow& task) {
  if (tasksOf(player).claimed_today.contains(task.id)) return CLAIMED;
  // A timed task has no count to reach: being inside the window is the whole goal.
  const bool done = task.open_time > 0 ? isWindowOpen(player, task) : dailyProgress(player, task) >= task.task_param;
  return done && levelOf(player) >= task.limit_lv ? CLAIMABLE : NOT_DONE;
}

void requireClaimable(Flag flag) {
  require(flag == CLAIMABLE, flag == CLAIMED ? ERR_ALREADY_CLAIMED : ERR_NOT_FINISHED);
}

// Finds a task that the player may act on. The mb_type test keeps a daily id from being claimed
// through the main command, and the reverse.
const TaskInfoRow& openTask(const Player& player, int id, int mb_type) {
  const TaskInfoRow& task = required(player.config().read(TASK_INFO_CONFIG, id));
  require(task.mb_type == mb_type, ERR_ILLEGAL_REQ);
  require(levelOf(player) >= task.limit_lv, ERR_LEVEL_NOT_ENOUGH);
  return task;
}

// Hands out the row's fixed amounts and its drop. The reply repeats the fixed amounts and carries
// the result of giveDrop in its list.
pb::task::TaskAward giveAward(const Player& player, const TaskInfoRow& task) {
  give(player, {{ITEM_ID_DIAMOND, task.task_diamond},
                {ITEM_ID_GOLD, task.task_gold},
                {ITEM_ID_WOOD, task.task_wood},
                {ITEM_ID_FOOD, task.task_food},
                {ITEM_ID_EXP, task.task_exp}});
  pb::task::TaskAward award;
  award.set_diamond(task.task_diamond);
  award.set_gold(task.task_gold);
  award.set_wood(task.task_wood);
  award.set_food(task.task_food);
  award.set_exp(task.task_exp);
  *award.mutable_list() = giveDrop(player, task.task_drop);
  return award;
}

void fetchMain(Call& call, const pb::Pad1&, pb::task::FetchRsp& reply) {
  std::set<std::pair<TASK_TYPE, int>> groups;
  for (const TaskInfoRow& task : call.config().rows(TASK_INFO_CONFIG)) {
    if (task.mb_type != MB_TYPE_MAIN) continue;
    // Tasks of one type and subtype share a progress value, so it is sent once for the pair.
    if (groups.emplace(task.task_type, task.task_subtype).second) {
      auto& value = *reply.mutable_curvaluelist()->add_curvalues();
      value.set_type(static_cast<int>(task.task_type));
      value.set_subtype(task.task_subtype);
      value.set_curvalue(mainProgress(call, task));
    }
    if (const Flag flag = mainFlag(call, task)) {
      auto& state = *reply.mutable_recvlist()->add_recvs();
      state.set_id(task.id);
      state.set_flag(flag);
    }
  }
}

void claimMain(Call& call, const pb::task::AwardReq& request, pb::task::AwardRsp& reply) {
  const TaskInfoRow& task = openTask(call, request.id(), MB_TYPE_MAIN);
  std::set<int>& claimed = tasksOf(call).claimed_main;
  requireClaimable(mainFlag(call, task));
  // A task that follows another needs that one claimed, not merely done.
  require(task.pre_task_id == 0 || claimed.contains(task.pre_task_id), ERR_NOT_FINISHED);
  claimed.insert(task.id);
  *reply.mutable_taskaward() = giveAward(call, task);
  noteProgress(call);  // its successor may be done already
}

void describeBounties(const Player& player, pb::daily_job::Bounties& out);

void fetchDaily(Call& call, const pb::Pad1&, pb::daily_job::FetchRsp& reply) {
  describeBounties(call, *reply.mutable_dailyjobinfo());
  for (const TaskInfoRow& task : call.config().rows(TASK_INFO_CONFIG)) {
    if (task.mb_type != MB_TYPE_DAILY) continue;
    auto& value = *reply.mutable_curvalueinfo()->add_curvalue();
    value.set_type(static_cast<int>(task.task_type));
    value.set_curvalue(dailyProgress(call, task));
    auto& state = *reply.mutable_recvinfo()->add_jobrecv();
    state.set_id(task.id);
    state.set_flag(dailyFlag(call, task));
  }
}

pb::task::TaskAward claimDaily(const Player& player, int id, bool timed) {
  const TaskInfoRow& task = openTask(player, id, MB_TYPE_DAILY);
  // Timed and plain daily tasks are claimed through different commands, and an id sent through the
  // wrong one is refused. An open_time above 0 marks the timed ones.
  require((task.open_time > 0) == timed, ERR_ILLEGAL_REQ);
  requireClaimable(dailyFlag(player, task));
  tasksOf(player).claimed_today.insert(id);
  return giveAward(player, task);
}

// Answers a reference into the stored record, so that callers change the flag through it. Any type
// but FRAT_SHARE means the invitation.
Flag& fratFlag(const Player& player, int type) {
  return type == FRAT_SHARE ? tasksOf(player).share : tasksOf(player).invite;
}

template <typename Reply>
void describeFratFlags(const Player& player, Reply& reply) {
  reply.set_weekawardflag(tasksOf(player).share);
  reply.set_dailyawardflag(tasksOf(player).invite);
}

void installBrotherhood(DevServer& server) {
  server.on(pb::CSTaskCmd_BrotherhoodFetch, [](Call& call, const auto&, auto& reply) {
    describeFratFlags(call, reply);
    *reply.mutable_weeklist() = packItems(SHARE_AWARD);
    *reply.mutable_dailylist() = packItems(INVITE_AWARD);
  });
  server.on(pb::CSTaskCmd_BrotherhoodAchieve, [](Call& call, const auto& request, auto& reply) {
    Flag& flag = fratFlag(call, request.type());
    // Raises NOT_DONE to CLAIMABLE and leaves a claimed flag alone, so a repeated report doesn't
    // reopen the award.
    flag = std::max(flag, CLAIMABLE);
    describeFratFlags(call, reply);
  });
  server.on(pb::CSTaskCmd_BrotherhoodAward, [](Call& call, const auto& request, auto& reply) {
    requireClaimable(std::exchange(fratFlag(call, request.type()), CLAIMED));
    *reply.mutable_list() = give(call, request.type() == FRAT_SHARE ? SHARE_AWARD : INVITE_AWARD);
  });
}

// The red dot of a kind: 1 when something is claimable, 0 when something is still open, -1 for nothing.
int remindFlag(const std::vector<Flag>& flags) {
  // A claimable task outranks an open one: NOT_DONE with CLAIMABLE gives 1, while CLAIMED alone,
  // or no flags at all, gives -1.
  if (std::ranges::find(flags, CLAIMABLE) != flags.end()) return 1;
  return std::ranges::find(flags, NOT_DONE) != flags.end() ? 0 : -1;
}

// The main tasks that the client shows: open by level, not claimed, and after their predecessor.
std::map<int, Flag> shownMainFlags(const Player& player) {
  std::map<int, Flag> shown;
  const std::set<int>& claimed = tasksOf(player).claimed_main;
  for (const TaskInfoRow& task : player.config().rows(TASK_INFO_CONFIG)) {
    if (task.mb_type != MB_TYPE_MAIN || levelOf(player) < task.limit_lv || claimed.contains(task.id)) continue;
    if (task.pre_task_id == 0 || claimed.contains(task.pre_task_id)) shown[task.id] = mainFlag(player, task);
  }
  return shown;
}

// The daily tasks without a window that are open by level; the timed ones come and go with the clock.
std::map<int, Flag> openDailyFlags(const Player& player) {
  std::map<int, Flag> open;
  for (const TaskInfoRow& task : player.config().rows(TASK_INFO_CONFIG)) {
    if (task.mb_type == MB_TYPE_DAILY && task.open_time == 0 && levelOf(player) >= task.limit_lv) {
      open[task.id] = dailyFlag(player, task);
    }
  }
  return open;
}

std::vector<Flag> flagsIn(const std::map<int, Flag>& tasks) {
  std::vector<Flag> flags;
  for (const auto& [id, flag] : tasks) flags.push_back(flag);
  return flags;
}

// Answers the claimable ones that no reminder has named yet, and counts them as named.
std::vector<int> newlyClaimable(const Player& player, const std::map<int, Flag>& tasks) {
  std::set<int>& reminded = tasksOf(player).reminded;
  std::vector<int> fresh;
  for (const auto& [id, flag] : tasks) {
    // An id that isn't claimable is forgotten, so it is announced again should it become claimable
    // later. One that stays claimable is answered the first time and not on later calls.
    if (flag != CLAIMABLE) {
      reminded.erase(id);
    } else if (reminded.insert(id).second) {
      fresh.push_back(id);
    }
  }
  return fresh;
}

// ---- Bounties: three at a time, each paid in diamonds, and each may be swapped once while it is not done.

constexpr std::size_t BOUNTIES_OFFERED = 3;

bool bountyAimsAtPlace(const RewardTaskRow& row) { return row.task_type == TASK_TYPE::BATTLE_PVE; }

int bountyProgress(const Player& player, const Bounty& bounty, const RewardTaskRow& row) {
  // A place reached on an earlier day counts as well, because places outlives the day.
  if (bountyAimsAtPlace(row)) return tasksOf(player).places[row.task_type].contains(row.type_param) ? 1 : 0;
  return taskCountToday(player, row.task_type) - bounty.counted_before;
}

// A place bounty's type_param is an id, so its target is 1; in other kinds a type_param of 3 means
// 3 times.
int bountyTarget(const RewardTaskRow& row) { return bountyAimsAtPlace(row) ? 1 : row.type_param; }

Flag bountyFlag(const Player& player, const Bounty& bounty) {
  if (bounty.claimed) return CLAIMED;
  const RewardTaskRow& row = required(player.config().read(REWARD_TASK_CONFIG, bounty.id));
  return bountyProgress(player, bounty, row) >= bountyTarget(row) ? CLAIMABLE : NOT_DONE;
}

// Drawn by the rows' chances among those open at the player's level, none twice.
std::optional<Bounty> drawBounty(const Player& player, const std::vector<Bounty>& offered) {
  std::vector<const RewardTaskRow*> candidates;
  int total = 0;
  for (const RewardTaskRow& row : player.config().rows(REWARD_TASK_CONFIG)) {
    if (row.limit_lv > levelOf(player) || row.task_chance <= 0) continue;
    // The whole offer is excluded, claimed bounties too. In a swap that includes the one being
    // replaced, so a swap can't draw the same row again.
    if (std::ranges::any_of(offered, [&row](const Bounty& bounty) { return bounty.id == row.id; })) continue;
    candidates.push_back(&row);
    total += row.task_chance;
  }
  if (candidates.empty()) return std::nullopt;
  // The roll falls by each chance in turn until it reaches 0 or less. With chances 30, 50 and 20,
  // a roll of 45 leaves 15 after the first row and -35 after the second, which is drawn. The roll
  // is at most the total, so some row is reached.
  int roll = player.server().randomInt(1, total);
  for (const RewardTaskRow* row : candidates) {
    // The fields are filled by position, id and then counted_before, so their order in Bounty
    // matters. The two marks start as false.
    if ((roll -= row->task_chance) <= 0) return Bounty{row->id, taskCountToday(player, row->task_type)};
  }
  return std::nullopt;
}

// Fills the offer on demand, after a new day has emptied it. With too few candidates it stays
// short, and later calls try again, which helps once a higher level opens more rows.
std::vector<Bounty>& bountiesOf(const Player& player) {
  std::vector<Bounty>& offer = tasksOf(player).bounties;
  while (offer.size() < BOUNTIES_OFFERED) {
    const std::optional<Bounty> next = drawBounty(player, offer);
    if (!next) break;
    offer.push_back(*next);
  }
  return offer;
}

void describeBounties(const Player& player, pb::daily_job::Bounties& out) {
  for (const Bounty& bounty : bountiesOf(player)) {
    const RewardTaskRow& row = required(player.config().read(REWARD_TASK_CONFIG, bounty.id));
    auto& entry = *out.add_dailyjobs();
    entry.set_id(bounty.id);
    entry.set_doneflag(bountyFlag(player, bounty));
    entry.set_totaltimes(bountyTarget(row));
    entry.set_hadtimes(std::max(0, bountyProgress(player, bounty, row)));
    entry.set_changeflag(bounty.swapped ? 1 : 0);
  }
}

// The reference points into the stored vector, so it holds until the offer grows or is cleared.
Bounty& offeredBounty(const Player& player, int id) {
  std::vector<Bounty>& offer = bountiesOf(player);
  const auto found = std::ranges::find(offer, id, &Bounty::id);
  require(found != offer.end(), ERR_ILLEGAL_REQ);
  return *found;
}

void swapBounty(Call& call, const pb::daily_job::ChangeReq& request, pb::daily_job::ChangeRsp& reply) {
  Bounty& bounty = offeredBounty(call, request.id());
  require(!bounty.swapped && bountyFlag(call, bounty) == NOT_DONE, ERR_ILLEGAL_REQ);
  // Drawn before the old bounty is overwritten, so that without another open row the swap is
  // refused and the offer stays as it was.
  const std::optional<Bounty> next = drawBounty(call, bountiesOf(call));
  require(next.has_value(), ERR_ILLEGAL_REQ);
  bounty = *next;
  // Must follow the assignment, which brings in a false mark. The replacement inherits the used-up
  // swap, so it can't be swapped in turn.
  bounty.swapped = true;
  describeBounties(call, *reply.mutable_dailyjobinfo());
}

void claimBounty(Call& call, int id, pb::daily_job::DoneRsp& reply) {
  Bounty& bounty = offeredBounty(call, id);
  requireClaimable(bountyFlag(call, bounty));
  // A claimed bounty keeps its place in the offer until the day turns, so bountiesOf draws no
  // further one for it.
  bounty.claimed = true;
  const int diamonds = required(call.config().read(REWARD_TASK_CONFIG, id)).diamond;
  give(call, ITEM_ID_DIAMOND, diamonds);
  reply.set_diamond(diamonds);
}

}  // namespace

// Reaching a place again adds nothing to the set. Progress is noted afterwards, because tasks that
// aim at the place may have become claimable.
void reachTaskGoal(const Player& player, TASK_TYPE type, int place_id) {
  tasksOf(player).places[type].insert(place_id);
  noteProgress(player);
}

// Asking for a type not reached yet creates its empty set, so the reference is valid either way.
const std::set<int>& taskGoalsReached(const Player& player, TASK_TYPE type) { return tasksOf(player).places[type]; }

void pushRemind(const Player& player, const pb::remind::RemindMsg& remind) {
  pb::remind::Ntf push;
  *push.mutable_ntfparam()->mutable_remindmsg() = remind;
  player.push(pb::CS_MSGID_REMIND_NTF, push);
}

void pushRemind(const Player& player, int type) {
  pb::remind::RemindMsg remind;
  remind.set_type(type);
  pushRemind(player, remind);
}

void describeTaskTips(const Player& player, pb::remind::RedTips& tips) {
  tips.set_taskflag(remindFlag(flagsIn(shownMainFlags(player))));
  tips.set_dailyjobflag(remindFlag(flagsIn(openDailyFlags(player))));
  // The two brotherhood tips carry the plain flag, 0 to 2, and not the 1, 0 or -1 of remindFlag.
  tips.set_broweekflag(tasksOf(player).share);
  tips.set_brodailyflag(tasksOf(player).invite);
  // What the snapshot shows needs no further reminder.
  newlyClaimable(player, shownMainFlags(player));
  // Called for its effect on the reminded ids; the answer isn't needed.
  newlyClaimable(player, openDailyFlags(player));
}

// Pushes nothing when nothing is newly claimable. The main reminder carries its type alone, while
// the daily one lists the ids.
void remindTasks(const Player& player) {
  if (!newlyClaimable(player, shownMainFlags(player)).empty()) {
    pushRemind(player, REMIND_TASK);
  }
  if (const std::vector<int> done = newlyClaimable(player, openDailyFlags(player)); !done.empty()) {
    pb::remind::RemindMsg remind;
    remind.set_type(REMIND_DAILY_JOB);
    for (const int id : done) remind.mutable_jobarg()->add_ids(id);
    pushRemind(player, remind);
  }
}

// The task and seven-day reminders remember what they have announced, so running this again
// without news pushes nothing from them.
void ProgressReport::finish(const Player& player) const {
  remindTasks(player);
  remindAchievements(player);
  remindSevenDay(player);
  remindGrowingFund(player);
}

void installTask(DevServer& server) {
  server.on(pb::CSTaskCmd_Fetch, fetchMain);
  server.on(pb::CSTaskCmd_Award, claimMain);
  server.on(pb::CSDailyJobCmd_Fetch, fetchDaily);
  server.on(pb::CSDailyJobCmd_Done, [](Call& call, const auto& request, auto& reply) {
    reply.set_id(request.id());
    // One command serves bounties and plain daily tasks. An id found in the bounty table alone is
    // a bounty; one found in both tables is taken as a daily task.
    if (call.config().read(REWARD_TASK_CONFIG, request.id()) && !call.config().read(TASK_INFO_CONFIG, request.id())) {
      return claimBounty(call, request.id(), reply);
    }
    *reply.mutable_taskaward() = claimDaily(call, request.id(), false);
  });
  server.on(pb::CSDailyJobCmd_Change, swapBounty);
  server.on(pb::CSDailyJobCmd_LimitTime, [](Call& call, const auto& request, auto& reply) {
    reply.set_limitjobid(request.limitjobid());
    *reply.mutable_taskaward() = claimDaily(call, request.limitjobid(), true);
  });
  installBrotherhood(server);
  // Takes the number of the task type and then the place id, and marks that place as reached.
  server.onGrant("goal", [](const Player& player, const auto& numbers) {
    reachTaskGoal(player, static_cast<TASK_TYPE>(numbers.at(0)), numbers.at(1));
  });
}

}  // namespace tarvo::devserver
