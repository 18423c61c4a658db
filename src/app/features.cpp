/*
 * Reads features.inc three times, with the macros defined differently each time: first to declare
 * the registerViews functions, then to list the features as built or planned, and last to call
 * those functions. The listing is complete before the first view is registered.
 */
#include "app/features.h"

#include "app/planned_features.h"
#include "base/log.h"
#include "frame/feature_registry.h"
#include "ui/view_registry.h"

#define TARVO_FEATURE(name)                \
  namespace tarvo::name {                  \
  void registerViews(ViewRegistry& views); \
  }
#define TARVO_FEATURE_IN(name, space) TARVO_FEATURE(space)
#define TARVO_PLANNED(name)
#include "app/features.inc"
#undef TARVO_PLANNED
#undef TARVO_FEATURE_IN
#undef TARVO_FEATURE

namespace tarvo {

void registerFeatures() {
  FeatureRegistry& features = featureRegistry();
  std::map<std::string_view, FeatureDeclaration> planned = plannedFeatures();
  // Each planned entry that the list names is taken out of the map, so what remains has no
  // TARVO_PLANNED line. It is unused when features.inc has no such line.
  [[maybe_unused]] const auto plan = [&](std::string_view name) {
    const auto found = planned.find(name);
    if (found == planned.end()) return features.listPlanned(name);
    features.listPlanned(name, std::move(found->second));
    planned.erase(found);
  };
#define TARVO_FEATURE(name) features.listBuilt(#name);
#define TARVO_FEATURE_IN(name, space) TARVO_FEATURE(name)
#define TARVO_PLANNED(name) plan(#name);
#include "app/features.inc"
#undef TARVO_PLANNED
#undef TARVO_FEATURE_IN
#undef TARVO_FEATURE
  // A leftover entry is accepted if its feature is built by now; one that is neither planned nor
  // built in the list is logged as an error.
  for (const auto& [name, declaration] : planned) {
    if (!features.isBuilt(name)) logError("{} has planned entries but features.inc does not list it", name);
  }

#define TARVO_FEATURE(name) name::registerViews(viewRegistry());
#define TARVO_FEATURE_IN(name, space) TARVO_FEATURE(space)
#define TARVO_PLANNED(name)
#include "app/features.inc"
#undef TARVO_PLANNED
#undef TARVO_FEATURE_IN
#undef TARVO_FEATURE
}

}  // namespace tarvo
