// Main, daily, timed and brotherhood tasks.
#include "proto/task.h"

#include <algorithm>
#include <set>

#include "base/calendar.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/id_ranges.h"
#include "config/tables/task_info_config.h"
#include "config/tables/vip_info_config.h"
#include "devserver/cards.h"
#include "devserver/feature.h"
#include "devserver/possessions.h"
#include "devserver/tasks.h"
#include "proto/daily_job.h"

namespace tarvo::devserver {
namespace {

enum Flag { NOT_DONE, CLAIMABLE, CLAIMED };

constexpr int FRAT_SHARE = 1;  // the other is the invitation
const Items SHARE_AWARD{{ITEM_ID_DIAMOND, 50}, {ITEM_ID_GOLD, 5000}};
const Items INVITE_AWARD{{ITEM_ID_DIAMOND, 10}, {ITEM_ID_FOOD, 20}};

struct Tasks {
  std::set<int> claimed_main;
  std::map<TASK_TYPE, std::set<int>> places;
  std::set<int> claimed_today;
  Flag invite = NOT_DONE;  // today
  Flag share = NOT_DONE;   // this week
  int day = 0;

  TARVO_STORED(Tasks, claimed_main, places, claimed_today, invite, share, day)
};

// Weeks begin on Monday, and day 0 was a Thursday.
int weekOf(int day) { return (day + 3) / 7; }

Tasks& tasksOf(const Player& player) {
  Tasks& tasks = player.state<Tasks>();
  const int today = serverDay(player);
  if (weekOf(tasks.day) != weekOf(today)) tasks.share = NOT_DONE;
  if (std::exchange(tasks.day, today) != today) {
    tasks.claimed_today.clear();
    tasks.invite = NOT_DONE;
  }
  return tasks;
}

int bestCard(const Player& player, int OwnedCard::*measure, bool magic = false) {
  int best = 0;
  for (const auto& [id, card] : player.state<Cards>().owned) {
    if (!utils::isLairdIdRange(id) && utils::inMagicIdRange(id) == magic) best = std::max(best, card.*measure);
  }
  return best;
}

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
      return aimsAtPlace(task) ? 0 : taskCount(player, task.task_type);
  }
}

int dailyProgress(const Player& player, const TaskInfoRow& task) {
  switch (task.task_type) {
    case TASK_TYPE::LOGIN:
      return 1;
    case TASK_TYPE::VIP_FOOD:
      return required(player.config().read(VIP_INFO_CONFIG, player.state<Role>().vip_lv)).is_task > 0;
    default:
      return taskCountToday(player, task.task_type);
  }
}

Flag mainFlag(const Player& player, const TaskInfoRow& task) {
  Tasks& tasks = tasksOf(player);
  if (tasks.claimed_main.contains(task.id)) return CLAIMED;
  const bool done = aimsAtPlace(task) ? tasks.places[task.task_type].contains(task.task_param)
                                      : mainProgress(player, task) >= task.task_param;
  return done ? CLAIMABLE : NOT_DONE;
}

bool isWindowOpen(const Player& player, const TaskInfoRow& task) {
  const auto since_opening = (player.now() + DevServer::TIME_ZONE) % SECONDS_PER_DAY - task.open_time;
  return since_opening >= 0 && since_opening < task.value_time;
}

Flag dailyFlag(const Player& player, const TaskInfoRow& task) {
  if (tasksOf(player).claimed_today.contains(task.id)) return CLAIMED;
  const bool done = task.open_time > 0 ? isWindowOpen(player, task) : dailyProgress(player, task) >= task.task_param;
  return done && levelOf(player) >= task.limit_lv ? CLAIMABLE : NOT_DONE;
}

void requireClaimable(Flag flag) {
  require(flag == CLAIMABLE, flag == CLAIMED ? ERR_ALREADY_CLAIMED : ERR_NOT_FINISHED);
}

const TaskInfoRow& openTask(const Player& player, int id, int mb_type) {
  const TaskInfoRow& task = required(player.config().read(TASK_INFO_CONFIG, id));
  require(task.mb_type == mb_type, ERR_ILLEGAL_REQ);
  require(levelOf(player) >= task.limit_lv, ERR_LEVEL_NOT_ENOUGH);
  return task;
}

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
  require(task.pre_task_id == 0 || claimed.contains(task.pre_task_id), ERR_NOT_FINISHED);
  claimed.insert(task.id);
  *reply.mutable_taskaward() = giveAward(call, task);
}

void fetchDaily(Call& call, const pb::Pad1&, pb::daily_job::FetchRsp& reply) {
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
  require((task.open_time > 0) == timed, ERR_ILLEGAL_REQ);
  requireClaimable(dailyFlag(player, task));
  tasksOf(player).claimed_today.insert(id);
  return giveAward(player, task);
}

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
    flag = std::max(flag, CLAIMABLE);
    describeFratFlags(call, reply);
  });
  server.on(pb::CSTaskCmd_BrotherhoodAward, [](Call& call, const auto& request, auto& reply) {
    requireClaimable(std::exchange(fratFlag(call, request.type()), CLAIMED));
    *reply.mutable_list() = give(call, request.type() == FRAT_SHARE ? SHARE_AWARD : INVITE_AWARD);
  });
}

}  // namespace

void reachTaskGoal(const Player& player, TASK_TYPE type, int place_id) {
  tasksOf(player).places[type].insert(place_id);
}

void installTask(DevServer& server) {
  server.on(pb::CSTaskCmd_Fetch, fetchMain);
  server.on(pb::CSTaskCmd_Award, claimMain);
  server.on(pb::CSDailyJobCmd_Fetch, fetchDaily);
  server.on(pb::CSDailyJobCmd_Done, [](Call& call, const auto& request, auto& reply) {
    reply.set_id(request.id());
    *reply.mutable_taskaward() = claimDaily(call, request.id(), false);
  });
  server.on(pb::CSDailyJobCmd_LimitTime, [](Call& call, const auto& request, auto& reply) {
    reply.set_limitjobid(request.limitjobid());
    *reply.mutable_taskaward() = claimDaily(call, request.limitjobid(), true);
  });
  installBrotherhood(server);
  server.onGrant("goal", [](const Player& player, const auto& numbers) {
    reachTaskGoal(player, static_cast<TASK_TYPE>(numbers.at(0)), numbers.at(1));
  });
}

}  // namespace tarvo::devserver
