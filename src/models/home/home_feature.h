// What the town declares of itself beside its screens: its buildings, fetched again after the developers' panel changed
// the player, the buildings or the training.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration homeFeature();

}  // namespace tarvo
