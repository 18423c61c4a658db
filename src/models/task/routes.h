#pragma once

#include "frame/route.h"

namespace tarvo {

// Both are opened by the TaskProxy, once it has fetched what they show.
struct TaskLayerArgs {
  bool is_map_first = false;
};
inline constexpr Route<TaskLayerArgs> TASK_LAYER{"app.views.task.TaskLayer"};
inline constexpr Route<> FRAT_LAYER{"app.views.building.FratLayer"};
inline constexpr Route<> REWARD_TASK_LAYER{"app.views.home.RewardTaskLayer"};

}  // namespace tarvo
