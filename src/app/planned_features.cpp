#include "app/planned_features.h"

namespace tarvo {

// Each planned feature's entries, by its name, with what its `awaits` says it is to wire in once built.
std::map<std::string_view, FeatureDeclaration> plannedFeatures() { return {}; }

}  // namespace tarvo
