/*
 * Holds a record for each main, daily and timed daily task, built once from config and then
 * updated in place by replies. A push marks its kind dirty, lights the flag early and notifies;
 * the next listing sees the dirty mark and fetches, and the reply puts values, flags and dot
 * right. Claims mark the record CLAIMED. Timed tasks depend on the clock as well, so onTick checks
 * their windows. Changes to the three remind flags go through chgTaskFlag, which decides whether
 * listeners are told.
 */
#include "models/task/task_proxy.h"

#include <algorithm>
#include <tuple>

#include "base/log.h"
#include "base/lookup.h"
#include "base/scheduler.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "frame/analytics.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/clock/msg_server_proxy.h"
#include "models/flows/fetch_then_open.h"
#include "models/player/player_proxy.h"
#include "models/task/notifications.h"
#include "proto/daily_job.h"
#include "proto/task.h"

namespace tarvo {
namespace {

constexpr double SECONDS_BETWEEN_LISTING_FETCHES = 3;

// UNKNOWN is out of reach here: -1 is read as NOT_DONE and 9 as CLAIMED.
Progress progressOf(int flag) { return static_cast<Progress>(std::clamp(flag, 0, 2)); }

// The flags of a fetch, by task id.
template <typename Entries>
std::map<int, Progress> flagsOf(const Entries& entries) {
  std::map<int, Progress> flags;
  for (const auto& entry : entries) {
    if (!configReader().read(TASK_INFO_CONFIG, entry.id())) {
      logWarn("[TaskProxy] The server speaks of the unknown task {}", entry.id());
    }
    // An unknown id is logged but still stored, where no record will look it up. If an id comes
    // twice, the first flag wins.
    flags.try_emplace(entry.id(), progressOf(entry.flag()));
  }
  return flags;
}

// The lock is tested first, so a finished task above the player's level lights nothing.
RemindFlag remindFlagOf(const TaskDataVO& task) {
  if (task.isLock() || task.isReceived()) return RemindFlag::NOTHING;
  return task.isDone() ? RemindFlag::CLAIMABLE : RemindFlag::PENDING;
}

// It keeps its record, since a daily task comes back with the next day's fetch.
void markClaimed(TaskDataVO& task) {
  // The 0 is not shown: setValue fills in the full target for any finished state.
  task.setValue(0, Progress::CLAIMED);
  retrievePlayerInfoGatherProxy().onTaskFinish(task.id, task.config_info->task_name);
}

void popGetAwardLayer(const pb::task::TaskAward& award) {
  ItemList resources{BagItemVO(ITEM_ID_DIAMOND, award.diamond()), BagItemVO(ITEM_ID_GOLD, award.gold()),
                     BagItemVO(ITEM_ID_WOOD, award.wood()), BagItemVO(ITEM_ID_FOOD, award.food())};
  // Resources that the award doesn't include arrive as 0 and are removed, so 10 diamonds and no
  // gold, wood or food leave a single stack.
  std::erase_if(resources, [](const BagItemVO& stack) { return stack.count <= 0; });
  utils::showGainItemsLayer(utils::mergeItems(std::move(resources), utils::unpackItemList(award.list())));
}

}  // namespace

void TaskProxy::onCreate() {
  for (const TaskInfoRow& row : configReader().rows(TASK_INFO_CONFIG)) {
    if (row.mb_type == MB_TYPE_MAIN) main_task_list_.try_emplace(row.id, row);
    // An opening time above 0 sends a daily task to the timed list, so it is in one of the two
    // daily lists and never in both.
    if (row.mb_type == MB_TYPE_DAILY)
      (row.open_time > 0 ? daily_timed_task_list_ : daily_task_list_).try_emplace(row.id, row);
  }
}

// The daily family is shared with other features, so each reply is read by the request that asked for it.
auto TaskProxy::onMainFetch() {
  return [this](const pb::task::FetchRsp& reply) { onMainTasks(reply); };
}
// The return types of these two functions are deduced, so their bodies must stand above the first
// code that calls them.
auto TaskProxy::onDailyFetch() {
  return [this](const pb::daily_job::FetchRsp& reply) { onDailyTasks(reply); };
}

void TaskProxy::buildFetchMainTask(Batch& batch) { request(*this, pb::CSTaskCmd_Fetch).addTo(batch, onMainFetch()); }
void TaskProxy::buildFetchDailyTask(Batch& batch) {
  request(*this, pb::CSDailyJobCmd_Fetch).addTo(batch, onDailyFetch());
}

void TaskProxy::buildFetchAllTaskData(Batch& batch) {
  buildFetchDailyTask(batch);
  buildFetchMainTask(batch);
}

void TaskProxy::reqFecthMainTask() { request(*this, pb::CSTaskCmd_Fetch).send(onMainFetch()); }
// Leaves last_req_daily_stamp_ alone, so this fetch doesn't hold back one that a listing asks for.
void TaskProxy::tryFecthDailyTask() { request(*this, pb::CSDailyJobCmd_Fetch).quietly().send(onDailyFetch()); }

void TaskProxy::reqFecthDailyTask() {
  // Stamped before sending, so that listings drawn while the reply is on its way don't ask again.
  last_req_daily_stamp_ = scheduler().now();
  request(*this, pb::CSDailyJobCmd_Fetch).send(onDailyFetch());
}

// Each tap carries its own argument to the screen it opens.
void TaskProxy::reqOpenTaskLayer(TaskLayerArgs param) {
  // The clock is synced along with the fetches because the daily reply weighs the timed tasks
  // against the server's second of the day.
  FetchThenOpen(*this)
      .syncClock()
      .fetch(request(*this, pb::CSDailyJobCmd_Fetch), onDailyFetch())
      .fetch(request(*this, pb::CSTaskCmd_Fetch), onMainFetch())
      .open(TASK_LAYER.with(param))
      .start();
}

// All tasks of one type and subtype share their progress.
void TaskProxy::onMainTasks(const pb::task::FetchRsp& reply) {
  std::map<std::pair<TASK_TYPE, int>, int> values;
  for (const auto& value : reply.curvaluelist().curvalues()) {
    values[{static_cast<TASK_TYPE>(value.type()), value.subtype()}] = value.curvalue();
  }
  const auto flags = flagsOf(reply.recvlist().recvs());
  for (auto& [id, task] : main_task_list_) {
    // A pair missing from the reply counts as 0 and a missing flag as NOT_DONE. With a value of 7,
    // a task with target 5 flagged CLAIMABLE shows 5 of 5, and its sibling with target 10 shows 7
    // of 10.
    task.setValue(values[{task.task_type, task.task_subtype}], lookupOr(flags, id, Progress::NOT_DONE));
  }
  checkMainTaskFlag(true);
  task_main_dirty_ = false;
  data_main_ready_ = true;
  sendNotification(NOTI_TASK_CHANGE);
}

void TaskProxy::onDailyTasks(const pb::daily_job::FetchRsp& reply) {
  std::map<TASK_TYPE, int> values;
  for (const auto& value : reply.curvalueinfo().curvalue())
    values[static_cast<TASK_TYPE>(value.type())] = value.curvalue();
  const auto flags = flagsOf(reply.recvinfo().jobrecv());
  // Daily values are keyed by type alone; the subtype plays no part here.
  for (auto& [id, task] : daily_task_list_)
    task.setValue(values[task.task_type], lookupOr(flags, id, Progress::NOT_DONE));
  for (auto& [id, task] : daily_timed_task_list_) {
    task.setValue(0, lookupOr(flags, id, Progress::NOT_DONE));
    // Yesterday's verdict is wiped, since an overdue task would otherwise be skipped by the window
    // check from then on.
    task.is_open = task.is_overdue = false;
  }
  // The red dots are settled while the kind still counts as asked for: the listing's hold-off stands until the end.
  checkTimedDailyTask();
  checkDailyTaskFlag(true);
  last_req_daily_stamp_.reset();
  task_daily_dirty_ = false;
  data_daily_ready_ = true;
  sendNotification(NOTI_TASK_CHANGE);
}

void TaskProxy::reqGetMainTaskAward(int id) {
  auto claim = request(*this, pb::CSTaskCmd_Award);
  claim->set_id(id);
  claim.send([this, id](const pb::task::AwardRsp& reply) {
    if (TaskDataVO* task = lookup(main_task_list_, id)) markClaimed(*task);
    popGetAwardLayer(reply.taskaward());
    // Must follow markClaimed: claiming a task can bring its successor into view, and that one may
    // be claimable already.
    checkMainTaskFlag(true);
    sendNotification(NOTI_TASK_CHANGE);
  });
}

void TaskProxy::reqGetDailyTaskAward(int id) {
  auto claim = request(*this, pb::CSDailyJobCmd_Done);
  claim->set_id(id);
  claim.send([this](const pb::daily_job::DoneRsp& reply) {
    // The id comes from the reply. An id without a record marks nothing, yet the award still pops
    // up.
    if (TaskDataVO* task = lookup(daily_task_list_, reply.id())) markClaimed(*task);
    popGetAwardLayer(reply.taskaward());
    checkDailyTaskFlag(true);
    sendNotification(NOTI_TASK_CHANGE);
  });
}

void TaskProxy::reqGetDailyTimedTaskAward(int id) {
  auto claim = request(*this, pb::CSDailyJobCmd_LimitTime);
  claim->set_limitjobid(id);
  claim.send([this](const pb::daily_job::LimitTimeRsp& reply) {
    // The timed flag isn't touched here; the next window check passes over the claimed record and
    // settles it.
    if (TaskDataVO* task = lookup(daily_timed_task_list_, reply.limitjobid())) {
      markClaimed(*task);
      popGetAwardLayer(reply.taskaward());
    }
    sendNotification(NOTI_TASK_CHANGE);
  });
}

const TaskDataVO* TaskProxy::findTask(int id) const { return lookup(main_task_list_, id); }

// Searches main, daily and timed tasks in that order and returns null when none has the id.
const TaskDataVO* TaskProxy::findAnyTask(int id) const {
  for (const Tasks* tasks : {&main_task_list_, &daily_task_list_, &daily_timed_task_list_}) {
    if (const TaskDataVO* task = lookup(*tasks, id)) return task;
  }
  return nullptr;
}

bool TaskProxy::isDisplayTask(const TaskDataVO& task) const {
  // A pre_task_id that matches no main task gives null, which counts as no condition. Otherwise
  // the predecessor must be claimed, not merely done.
  const TaskDataVO* predecessor = findTask(task.config_info->pre_task_id);
  return task.isOpenByLimitLevel() && !task.isReceived() && (!predecessor || predecessor->isReceived());
}

TaskList TaskProxy::listCanShowMainTask() {
  // The present records are still listed while the fetch is under way; the reply's
  // NOTI_TASK_CHANGE tells screens to list again.
  if (task_main_dirty_) reqFecthMainTask();
  TaskList shown;
  for (const auto& [id, task] : main_task_list_) {
    if (isDisplayTask(task)) shown.push_back(&task);
  }
  // Claimed tasks are already out, so the done ones moved to the front are those with a reward
  // waiting.
  std::ranges::stable_partition(shown, &TaskDataVO::isDone);
  return shown;
}

void TaskProxy::refetchDailyTasksIfDue() {
  // With a request stamped at 100 s, a listing at 102 s sends nothing and one at 103 s asks again.
  // A reply clears the stamp, so the hold-off matters just while an answer is outstanding.
  if (!last_req_daily_stamp_ || scheduler().now() - *last_req_daily_stamp_ >= SECONDS_BETWEEN_LISTING_FETCHES) {
    reqFecthDailyTask();
  }
}

TaskList TaskProxy::listDailyTask(bool claimable_only) {
  if (task_daily_dirty_) {
    refetchDailyTasksIfDue();
    // Unlike the main list, stale daily tasks aren't shown: the list stays empty until the reply
    // clears the dirty mark.
    return {};
  }
  const bool in_union = retrievePlayerProxy().playerUnionID() > 0;
  TaskList tasks;
  for (const auto& [id, task] : daily_task_list_) {
    if (task.task_type == TASK_TYPE::UNION_EXCHANGE && !in_union) continue;
    // For ordinary daily tasks `claimable_only` leaves out the locked ones, and unfinished ones
    // stay. For the timed tasks below it leaves out those that aren't done.
    if (!task.isReceived() && !(claimable_only && task.isLock())) tasks.push_back(&task);
  }
  for (const auto& [id, task] : daily_timed_task_list_) {
    if (task.is_overdue || task.isReceived() || task.isLock()) continue;
    if (task.isDone() || !claimable_only) tasks.push_back(&task);
  }
  // The partition returns the unfinished tail, and the sort touches that part alone. A task for
  // level 5 with id 9 comes before one for level 10 with id 3.
  const auto pending = std::ranges::stable_partition(tasks, &TaskDataVO::isDone);
  std::ranges::sort(pending, {},
                    [](const TaskDataVO* task) { return std::pair(task->config_info->limit_lv, task->id); });
  return tasks;
}

TaskList TaskProxy::listAllTask() {
  TaskList tasks = listCanShowMainTask();
  std::ranges::copy(listDailyTask(true), std::back_inserter(tasks));
  // Each list has its done tasks first, but joined they would leave done daily tasks behind
  // unfinished main ones, hence the second pass.
  std::ranges::stable_partition(tasks, &TaskDataVO::isDone);
  return tasks;
}

// Relies on the enum's order: PENDING, NOTHING and CLAIMABLE together give CLAIMABLE.
RemindFlag TaskProxy::remindFlag() const { return std::max({flags_.main, flags_.daily, flags_.timed}); }

void TaskProxy::chgTaskFlag(std::optional<RemindFlag> main, std::optional<RemindFlag> daily,
                            std::optional<RemindFlag> timed, bool notify) {
  // The timed flag is compared on its own besides the combined one. With daily already CLAIMABLE,
  // main rising to CLAIMABLE tells nobody, while timed rising to CLAIMABLE still notifies.
  const auto before = std::pair(remindFlag(), flags_.timed);
  flags_ = {main.value_or(flags_.main), daily.value_or(flags_.daily), timed.value_or(flags_.timed)};
  if (notify && before != std::pair(remindFlag(), flags_.timed)) sendNotification(NOTI_TASK_REMIND_CHANGE);
}

void TaskProxy::checkMainTaskFlag(bool notify) {
  RemindFlag flag = RemindFlag::NOTHING;
  for (const auto& [id, task] : main_task_list_) {
    // Tasks behind an unclaimed predecessor are left out, so the dot doesn't point to a task that
    // the list hides.
    if (isDisplayTask(task)) flag = std::max(flag, remindFlagOf(task));
  }
  chgTaskFlag(flag, {}, {}, notify);
}

void TaskProxy::checkDailyTaskFlag(bool notify) {
  RemindFlag flag = RemindFlag::NOTHING;
  for (const auto& [id, task] : daily_task_list_) flag = std::max(flag, remindFlagOf(task));
  chgTaskFlag({}, flag, {}, notify);
}

void TaskProxy::checkDailyTimedTaskFlag(bool notify) {
  chgTaskFlag({}, {}, checkTimedDailyTask() ? RemindFlag::CLAIMABLE : RemindFlag::NOTHING, notify);
}

// Within its window a timed task is claimable without any word from the server.
bool TaskProxy::checkTimedDailyTask() {
  const int now = retrieveMsgServerProxy().secondOfDay();
  bool any_open = false;
  bool changed = false;
  for (auto& [id, task] : daily_timed_task_list_) {
    if (task.is_overdue || task.isReceived() || task.isLock()) continue;
    const TaskInfoRow& row = *task.config_info;
    // Both ends of the window are shut: with open_time 43200 and value_time 7200, a task is open
    // from 43201 to 50399 and overdue at 50400.
    if (now <= row.open_time) {
      task.is_open = false;
    } else if (now < row.open_time + row.value_time) {
      // Compared before the fields are written, so entering the window notifies once and later
      // checks within it stay silent.
      changed = changed || !task.is_open || !task.isDone();
      task.is_open = any_open = true;
      task.done_flag = Progress::CLAIMABLE;
    } else {
      // An overdue task is skipped by later checks, so its passing is also told once, until a
      // daily fetch resets it.
      task.is_overdue = changed = true;
    }
  }
  if (changed) sendNotification(NOTI_TASK_CHANGE);
  return any_open;
}

void TaskProxy::onMainTaskChange() {
  // Set before the notification, because a listener that lists the tasks in response must find the
  // mark to start the fetch. CLAIMABLE is assumed for now; the reply's checkMainTaskFlag replaces
  // it with the real state.
  task_main_dirty_ = true;
  chgTaskFlag(RemindFlag::CLAIMABLE, {}, {}, true);
  sendNotification(NOTI_TASK_CHANGE);
}

void TaskProxy::onDailyTaskChange() {
  task_daily_dirty_ = true;
  chgTaskFlag({}, RemindFlag::CLAIMABLE, {}, true);
  sendNotification(NOTI_TASK_CHANGE);
}

void TaskProxy::setCheckTimedEnabled(bool enabled) {
  can_check_timed_ = enabled;
  // Zero makes the very next tick check at once instead of waiting out the rest of an old count.
  check_tick_ = 0;
}

void TaskProxy::onTick() {
  // The count stands still while checks are off. Had DEFAULT_TICK_OFFSET been 3, the two ticks
  // after a check would be skipped and the third would check again.
  if (!can_check_timed_ || --check_tick_ > 0) return;
  check_tick_ = DEFAULT_TICK_OFFSET;
  checkDailyTimedTaskFlag(true);
}

void TaskProxy::reqFratInfo() {
  request(*this, pb::CSTaskCmd_BrotherhoodFetch).send([this](const pb::task::BrotherhoodFetchRsp& reply) {
    // Replaces flags and reward lists together, before the view opens on them. The other two
    // replies change flags alone and keep these lists.
    frat_share_ = {progressOf(reply.weekawardflag()), utils::unpackItemList(reply.weeklist())};
    frat_invite_ = {progressOf(reply.dailyawardflag()), utils::unpackItemList(reply.dailylist())};
    sendNotification(NOTI_FRAT_STATE_CHANGE);
    openView(FRAT_LAYER);
  });
}

void TaskProxy::reqFratAchieve(FratKind type) {
  auto achieve = request(*this, pb::CSTaskCmd_BrotherhoodAchieve);
  achieve->set_type(static_cast<int>(type));
  achieve.send([this](const pb::task::BrotherhoodAchieveRsp& reply) {
    // The reply carries both sides, so both are stored whichever kind was reported.
    setFratFlag(progressOf(reply.weekawardflag()), progressOf(reply.dailyawardflag()));
    sendNotification(NOTI_FRAT_STATE_CHANGE);
  });
}

void TaskProxy::reqFratAward(FratKind type) {
  auto claim = request(*this, pb::CSTaskCmd_BrotherhoodAward);
  claim->set_type(static_cast<int>(type));
  claim.send([this, type](const pb::task::BrotherhoodAwardRsp& reply) {
    (type == FratKind::SHARE ? frat_share_ : frat_invite_).flag = Progress::CLAIMED;
    utils::showGainItemsLayer(utils::unpackItemList(reply.list()));
    sendNotification(NOTI_FRAT_STATE_CHANGE);
  });
}

// Sends nothing itself: reqFratAchieve notifies after the call, while the login reminder stores
// the flags quietly.
void TaskProxy::setFratFlag(Progress share, Progress invite) {
  frat_share_.flag = share;
  frat_invite_.flag = invite;
}

bool TaskProxy::getFratRedFlag() const {
  // The lower flag decides, so both sides must be known and at least one unclaimed: CLAIMED with
  // NOT_DONE gives true, CLAIMED twice gives false, and UNKNOWN on either side gives false.
  const Progress least = std::min(frat_share_.flag, frat_invite_.flag);
  return least != Progress::UNKNOWN && least != Progress::CLAIMED;
}

}  // namespace tarvo
