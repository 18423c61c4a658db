/*
 * Keeps the current bounty offer and the red-dot flag derived from it. Replies to a fetch or a
 * swap replace the whole list through setOffer, while a claim changes one entry in place. After
 * either, the flag is worked out again by flagOf and stored through chgTaskFlag, which tells
 * listeners about real changes.
 */
#include "models/task/reward_task_proxy.h"

#include <algorithm>

#include "base/log.h"
#include "config/config_reader.h"
#include "config/economy_codes.h"
#include "config/tables/param_base_config.h"
#include "frame/request.h"
#include "models/bag/routes.h"
#include "models/flows/fetch_then_open.h"
#include "models/player/player_proxy.h"
#include "models/task/notifications.h"
#include "models/task/routes.h"
#include "proto/daily_job.h"

namespace tarvo {
namespace {

// One claimable bounty outranks any number of open ones. NOT_DONE with CLAIMED gives PENDING; an
// empty list, or one with everything claimed, gives NOTHING.
RemindFlag flagOf(const std::vector<RewardTaskVO>& tasks) {
  if (std::ranges::any_of(tasks, [](const auto& task) { return task.done_flag == Progress::CLAIMABLE; })) {
    return RemindFlag::CLAIMABLE;
  }
  const bool open = std::ranges::any_of(tasks, [](const auto& task) { return task.done_flag == Progress::NOT_DONE; });
  return open ? RemindFlag::PENDING : RemindFlag::NOTHING;
}

}  // namespace

int RewardTaskProxy::openLevel() const { return configReader().param(Param::REWARD_TASK_OPEN_LEVEL); }
bool RewardTaskProxy::checkLevel() const { return retrievePlayerProxy().playerLevel() >= openLevel(); }

Verdict RewardTaskProxy::reqOpenRewardTaskLayer() {
  // ALLOWED means that the fetch was started, not that the dialog is already open.
  if (!checkLevel()) return refuse("REWARD_TASK_LEVEL_NOT_ENOUGH", openLevel());
  reqFecthTask();
  return ALLOWED;
}

void RewardTaskProxy::reqFecthTask() { fetch(Showing::OPEN); }
void RewardTaskProxy::tryFecthTask() { fetch(Showing::QUIET); }

void RewardTaskProxy::fetch(Showing showing) {
  FetchThenOpen(*this, showing)
      .fetch(request(*this, pb::CSDailyJobCmd_Fetch),
             [this](const pb::daily_job::FetchRsp& reply) { setOffer(reply.dailyjobinfo()); })
      .open(REWARD_TASK_LAYER.with())
      .start();
}

void RewardTaskProxy::reqChangeTask(int id, int slot) {
  auto swap = request(*this, pb::CSDailyJobCmd_Change);
  swap->set_id(id);
  swap.send([this, slot](const pb::daily_job::ChangeRsp& reply) {
    // setOffer has already announced the new list without a slot, so listeners hear twice: first
    // the general change, then the slot. By the second, the list holds the new bounty.
    setOffer(reply.dailyjobinfo());
    sendNotification(NOTI_REWARD_TASK_DATA_CHANGE, slot);
  });
}

// A reply for a task no longer offered marks nothing, and still shows the diamonds.
void RewardTaskProxy::reqGetTaskReward(int id) {
  auto claim = request(*this, pb::CSDailyJobCmd_Done);
  claim->set_id(id);
  claim.send([this, id](const pb::daily_job::DoneRsp& reply) {
    // Looked up when the reply arrives, because a fetch or swap in between may have rebuilt the
    // list; an iterator taken at sending time could dangle.
    const auto claimed = std::ranges::find(task_list_, id, &RewardTaskVO::id);
    if (claimed != task_list_.end()) claimed->done_flag = Progress::CLAIMED;
    sendNotification(NOTI_REWARD_TASK_DATA_CHANGE, std::nullopt);
    chgTaskFlag(flagOf(task_list_), true);
    utils::showGainItemsLayer({BagItemVO(ITEM_ID_DIAMOND, reply.diamond())});
  });
}

void RewardTaskProxy::setOffer(const pb::daily_job::Bounties& offer) {
  // Rebuilding invalidates pointers and references to earlier entries, so users of
  // listRewardTask() must not keep them across replies.
  task_list_.clear();
  for (const auto& entry : offer.dailyjobs()) {
    const RewardTaskRow* row = configReader().read(REWARD_TASK_CONFIG, entry.id());
    // Skipping unknown ids guarantees that config_info is non-null for every entry in the list.
    if (!row) {
      logWarn("[RewardTaskProxy] The server offers the unknown bounty {}", entry.id());
      continue;
    }
    task_list_.push_back({.id = entry.id(),
                          .done_flag = static_cast<Progress>(std::clamp(entry.doneflag(), 0, 2)),
                          .total_times = entry.totaltimes(),
                          .has_times = entry.hadtimes(),
                          .change_flag = entry.changeflag(),
                          .config_info = row});
  }
  // Runs for an empty offer too, which then drops the flag to NOTHING.
  checkTaskFlag();
}

void RewardTaskProxy::checkTaskFlag() {
  sendNotification(NOTI_REWARD_TASK_DATA_CHANGE, std::nullopt);
  chgTaskFlag(flagOf(task_list_), true);
}

void RewardTaskProxy::chgTaskFlag(RemindFlag flag, bool notify) {
  // The new flag is stored even when `notify` is false. A later call with the same value then
  // sends nothing, as there is no change left to tell.
  if (std::exchange(task_remind_flag_, flag) != flag && notify) sendNotification(NOTI_REWARD_TASK_REMIND_CHANGE);
}

}  // namespace tarvo
