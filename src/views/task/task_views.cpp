#include "views/task/task_views.h"

#include "frame/feature_registry.h"
#include "models/task/notifications.h"
#include "models/task/task_proxy.h"
#include "views/task/task_simple_layer.h"

namespace tarvo::task {

void registerViews(ViewRegistry& views) {
  registerTaskLayer(views);
  registerRewardTaskLayer(views);
  registerFratLayer(views);
  views.addElement<TaskSimpleLayer>("TaskSimpleLayer");
  // The town's task button keeps its own click effect, and opens the screen through reqOpenTaskLayer.
  declareFeature("task", {.red_dots = {{.sprite = "Sprite_task_red",
                                        .lit = [] { return retrieveTaskProxy().remindFlag() == RemindFlag::CLAIMABLE; },
                                        .changed_by = {changedBy(NOTI_TASK_REMIND_CHANGE)}}}});
}

}  // namespace tarvo::task
