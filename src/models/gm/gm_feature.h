// What the developers' panel declares of itself beside its screen: the bag's items that it fetches again, until the bag
// has its own declaration.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration gmFeature();

}  // namespace tarvo
