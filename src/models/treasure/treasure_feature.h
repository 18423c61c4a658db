// What the treasures declare of themselves: their gate, their mark in the town, the town's quiet fetches and what
// they fetch again after the developers' panel. Their screens add their openers.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration treasureFeature();

}  // namespace tarvo
