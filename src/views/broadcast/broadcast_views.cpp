// The broadcasts scroll on the toolkit's band; they have no screen of their own.
#include "models/broadcast/broadcast_feature.h"
#include "ui/view_registry.h"

namespace tarvo::broadcast {

void registerViews(ViewRegistry&) { declareFeature("broadcast", broadcastFeature()); }

}  // namespace tarvo::broadcast
