// Bounties: three goals at a time, each paid in diamonds; one that is not done may be swapped while the server lets it.
#pragma once

#include <optional>
#include <vector>

#include "config/tables/reward_task_config.h"
#include "frame/facade.h"
#include "frame/verdict.h"
#include "models/flows/fetch_then_open.h"
#include "models/task/task_data.h"

namespace TarvoProto::daily_job {
class Bounties;
}

namespace tarvo {

struct RewardTaskVO {
  int id = 0;
  Progress done_flag = Progress::NOT_DONE;
  int total_times = 0;
  int has_times = 0;
  int change_flag = 0;  // 0 while it may be swapped
  const RewardTaskRow* config_info = nullptr;

  bool isDone() const { return done_flag != Progress::NOT_DONE; }
  bool isReceived() const { return done_flag == Progress::CLAIMED; }
  bool canChange() const { return change_flag == 0; }
};

class RewardTaskProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.RewardTaskProxy";

  // Below the opening level a floating text; else the fetch, whose reply opens the dialog.
  Verdict reqOpenRewardTaskLayer();
  void reqFecthTask();
  // Refreshes the offer and its flag, and opens nothing.
  void tryFecthTask();
  // `slot` counts from 1, as the dialog numbers them.
  void reqChangeTask(int id, int slot);
  void reqGetTaskReward(int id);

  const std::vector<RewardTaskVO>& listRewardTask() const { return task_list_; }
  bool checkLevel() const;
  int openLevel() const;
  RemindFlag taskRemindFlag() const { return task_remind_flag_; }
  void chgTaskFlag(RemindFlag flag, bool notify);

 private:
  void fetch(Showing showing);
  void setOffer(const TarvoProto::daily_job::Bounties& offer);
  void checkTaskFlag();

  std::vector<RewardTaskVO> task_list_;
  RemindFlag task_remind_flag_ = RemindFlag::NOTHING;
};

inline RewardTaskProxy& retrieveRewardTaskProxy() { return retrieveProxy<RewardTaskProxy>(); }

}  // namespace tarvo
