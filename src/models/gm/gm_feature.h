// What the developers' panel declares of itself beside its screen: the player's record and the bag's items, fetched
// again after its changes, until the player and the bag have declarations of their own.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration gmFeature();

}  // namespace tarvo
