/*
 * Builds a task's record from its config row, which it keeps by pointer, so the row must outlive
 * the record.
 */
#include "models/task/task_data.h"

#include "models/player/player_proxy.h"

namespace tarvo {

TaskDataVO::TaskDataVO(const TaskInfoRow& row)
    : id(row.id),
      config_info(&row),
      task_type(row.task_type),
      task_subtype(row.task_subtype),
      total_times(task_type == TASK_TYPE::BATTLE_PVE || task_type == TASK_TYPE::SEACH_FOG ? 0 : row.task_param),
      is_open(!isTimedTask()) {}

// A finished task shows its full target: with a target of 5, value 3 and CLAIMABLE store 5.
void TaskDataVO::setValue(int value, Progress flag) {
  done_flag = flag;
  has_times = isDone() ? total_times : value;
}

bool TaskDataVO::isOpenByLimitLevel() const { return retrievePlayerProxy().playerLevel() >= config_info->limit_lv; }

}  // namespace tarvo
