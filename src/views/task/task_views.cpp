#include "views/task/task_views.h"

#include "views/task/task_simple_layer.h"

namespace tarvo::task {

void registerViews(ViewRegistry& views) {
  registerTaskLayer(views);
  registerAchievementLayer(views);
  registerAwardInfoLayer(views);
  registerRewardTaskLayer(views);
  registerFratLayer(views);
  views.addElement<TaskSimpleLayer>("TaskSimpleLayer");
}

}  // namespace tarvo::task
