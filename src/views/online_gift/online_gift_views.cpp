// The gift for time online has its node in the town, which the town keeps; it declares no opener of its own.
#include "models/activity/activity_features.h"
#include "ui/view_registry.h"

namespace tarvo::online_gift {

void registerViews(ViewRegistry&) { declareFeature("online_gift", onlineGiftFeature()); }

}  // namespace tarvo::online_gift
