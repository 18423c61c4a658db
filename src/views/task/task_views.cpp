#include "views/task/task_views.h"

#include "frame/feature_registry.h"
#include "models/task/task_feature.h"
#include "views/task/task_simple_layer.h"

namespace tarvo::task {

void registerViews(ViewRegistry& views) {
  registerTaskLayer(views);
  registerRewardTaskLayer(views);
  registerFratLayer(views);
  views.addElement<TaskSimpleLayer>("TaskSimpleLayer");
  // The town's task button keeps its own click effect, and opens the screen through reqOpenTaskLayer.
  declareFeature("task", taskFeature());
}

}  // namespace tarvo::task
