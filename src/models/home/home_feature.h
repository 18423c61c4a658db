// What the town declares of itself beside its screens: what it fetches again after the developers' panel changed the
// player or the buildings.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration homeFeature();

}  // namespace tarvo
