// Main, daily and timed tasks with their red dot, and the two brotherhood tasks.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "frame/facade.h"
#include "frame/socket_mgr.h"
#include "models/bag/bag_item.h"
#include "models/task/routes.h"
#include "models/task/task_data.h"

namespace TarvoProto::task {
class FetchRsp;
}
namespace TarvoProto::daily_job {
class FetchRsp;
}

namespace tarvo {

// Sharing the game counts once a week, inviting a friend once a day.
enum class FratKind { SHARE = 1, INVITE };

struct FratTask {
  Progress flag = Progress::UNKNOWN;
  ItemList award{};
};

// The records live as long as the proxy.
using TaskList = std::vector<const TaskDataVO*>;

class TaskProxy final : public Proxy {
 public:
  static constexpr std::string_view NAME = "app.models.TaskProxy";
  static constexpr int DEFAULT_TICK_OFFSET = 30;  // global ticks between two looks at the timed tasks

  bool dataReady() const { return data_main_ready_ && data_daily_ready_; }
  void buildFetchMainTask(Batch& batch);
  void buildFetchDailyTask(Batch& batch);
  void buildFetchAllTaskData(Batch& batch);
  void reqFecthMainTask();
  void reqFecthDailyTask();
  // Without the busy indicator.
  void tryFecthDailyTask();

  // Fetches the time and all tasks first.
  void reqOpenTaskLayer(TaskLayerArgs param = {});
  void reqGetMainTaskAward(int id);
  void reqGetDailyTaskAward(int id);
  void reqGetDailyTimedTaskAward(int id);

  // Claimable ones first. A listing fetches what is out of date, and NOTI_TASK_CHANGE then says to list again;
  // meanwhile there are no daily tasks.
  TaskList listCanShowMainTask();
  TaskList listDailyTask(bool claimable_only = false);
  TaskList listAllTask();
  // Among the main tasks.
  const TaskDataVO* findTask(int id) const;
  // Among the tasks of every kind, which share the table's ids.
  const TaskDataVO* findAnyTask(int id) const;
  bool isDisplayTask(const TaskDataVO& task) const;

  // The highest of the three kinds' flags.
  RemindFlag remindFlag() const;
  // What is left out stays.
  void chgTaskFlag(std::optional<RemindFlag> main, std::optional<RemindFlag> daily, std::optional<RemindFlag> timed,
                   bool notify);
  void checkMainTaskFlag(bool notify);
  void checkDailyTaskFlag(bool notify);
  void checkDailyTimedTaskFlag(bool notify);
  // Opens and closes the windows of the timed tasks; true when one is open.
  bool checkTimedDailyTask();
  // The server says that one of the kind has become claimable.
  void onMainTaskChange();
  void onDailyTaskChange();

  // The scenes that show the red dot switch the periodic look on.
  void setCheckTimedEnabled(bool enabled);
  void onTick();

  // The task screen keeps nothing here.
  void onExitLayer() {}

  // The reply opens the brotherhood screen.
  void reqFratInfo();
  void reqFratAchieve(FratKind type);
  void reqFratAward(FratKind type);
  const FratTask& fratTask(FratKind type) const { return type == FratKind::SHARE ? frat_share_ : frat_invite_; }
  void setFratFlag(Progress share, Progress invite);
  bool getFratRedFlag() const;

 private:
  using Tasks = std::map<int, TaskDataVO>;

  struct RemindFlags {
    RemindFlag main = RemindFlag::NOTHING;
    RemindFlag daily = RemindFlag::NOTHING;
    RemindFlag timed = RemindFlag::NOTHING;
  };

  void onCreate() override;
  void onMainTasks(const pb::task::FetchRsp& reply);
  void onDailyTasks(const pb::daily_job::FetchRsp& reply);
  auto onMainFetch();
  auto onDailyFetch();
  void refetchDailyTasksIfDue();

  Tasks main_task_list_;
  Tasks daily_task_list_;
  Tasks daily_timed_task_list_;
  RemindFlags flags_;

  bool task_main_dirty_ = true;
  bool task_daily_dirty_ = true;
  bool data_main_ready_ = false;
  bool data_daily_ready_ = false;
  std::optional<double> last_req_daily_stamp_;  // of a listing's fetch that is still unanswered

  bool can_check_timed_ = false;
  int check_tick_ = 0;

  FratTask frat_share_;
  FratTask frat_invite_;
};

inline TaskProxy& retrieveTaskProxy() { return retrieveProxy<TaskProxy>(); }

}  // namespace tarvo
