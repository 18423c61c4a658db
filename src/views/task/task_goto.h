// Where each kind of task is done: the go-to of the task screen and of the compact panel.
#pragma once

#include "models/task/task_data.h"

namespace tarvo::task {

// False only where the player is told why and should stay: the task screen then stays open.
bool gotoTask(const TaskDataVO& task);
// The kinds whose rows offer no go-to button.
bool hasGotoButton(TASK_TYPE type);

}  // namespace tarvo::task
