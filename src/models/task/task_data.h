// One main or daily task, and the two scales that tasks share with achievements and mail.
#pragma once

#include "config/tables/task_info_config.h"

namespace tarvo {

// As the servers number it.
enum class Progress { UNKNOWN = -1, NOT_DONE, CLAIMABLE, CLAIMED };

// A red dot shows for CLAIMABLE.
enum class RemindFlag { NOTHING = -1, PENDING, CLAIMABLE };

struct TaskDataVO {
  explicit TaskDataVO(const TaskInfoRow& row);

  void setValue(int value, Progress flag);

  bool isOpenByLimitLevel() const;
  bool isLock() const { return !isOpenByLimitLevel(); }
  bool isDone() const { return done_flag >= Progress::CLAIMABLE; }
  bool isReceived() const { return done_flag == Progress::CLAIMED; }
  bool isTimedTask() const { return config_info->open_time > 0; }

  int id;
  const TaskInfoRow* config_info;
  TASK_TYPE task_type;
  int task_subtype;
  int total_times;  // 0 when the target is a place, not a count
  int has_times = 0;
  Progress done_flag = Progress::UNKNOWN;

  // A timed task's window is open now; has passed for today.
  bool is_open;
  bool is_overdue = false;
};

}  // namespace tarvo
