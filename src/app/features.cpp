#include "app/features.h"

#include "app/planned_features.h"
#include "frame/feature_registry.h"
#include "ui/view_registry.h"

#define TARVO_FEATURE(name)                \
  namespace tarvo::name {                  \
  void registerViews(ViewRegistry& views); \
  }
#define TARVO_PLANNED(name)
#include "app/features.inc"
#undef TARVO_PLANNED
#undef TARVO_FEATURE

namespace tarvo {

void registerFeatures() {
  FeatureRegistry& features = featureRegistry();
#define TARVO_FEATURE(name) features.listBuilt(#name);
#define TARVO_PLANNED(name) features.listPlanned(#name, plannedFeature(#name));
#include "app/features.inc"
#undef TARVO_PLANNED
#undef TARVO_FEATURE

#define TARVO_FEATURE(name) name::registerViews(viewRegistry());
#define TARVO_PLANNED(name)
#include "app/features.inc"
#undef TARVO_PLANNED
#undef TARVO_FEATURE
}

}  // namespace tarvo
