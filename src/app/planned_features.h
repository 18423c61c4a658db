// What the features still to come will be reached by, so that the town shows their entries closed, and what each is
// to wire in once built.
#pragma once

#include <string_view>

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration plannedFeature(std::string_view name);

}  // namespace tarvo
