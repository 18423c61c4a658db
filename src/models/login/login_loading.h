// The loading that follows the session login.
#pragma once

#include "models/home/routes.h"
#include "models/loading/loading_task.h"

namespace tarvo {

// Waits for the first data, and then leads a new player to the opening battle or the starter map, and any other to
// `next_scene`. When the data does not come, the automatic recovery takes over.
void startLoginLoading(ViewRequest next_scene = HOME_SCENE.with(), LoadingTasks tasks = {});

}  // namespace tarvo
