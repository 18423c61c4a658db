// What the features still to come will be reached by, so that the town shows their entries closed, and what each is
// to wire in once built.
#pragma once

#include <map>
#include <string_view>

#include "frame/feature_registry.h"

namespace tarvo {

// By the features' names in features.inc.
std::map<std::string_view, FeatureDeclaration> plannedFeatures();

}  // namespace tarvo
