// What the screens of tasks and achievements share.
#pragma once

#include <string>

#include "models/task/task_data.h"
#include "ui/view_registry.h"

namespace tarvo::task {

// The name, and the progress where the task counts.
std::string taskTitle(const TaskDataVO& task);
// At once, whatever the storage holds: the reply shows what was gained.
void claimTask(const TaskDataVO& task);

void registerTaskLayer(ViewRegistry& views);
void registerRewardTaskLayer(ViewRegistry& views);
void registerFratLayer(ViewRegistry& views);

}  // namespace tarvo::task
