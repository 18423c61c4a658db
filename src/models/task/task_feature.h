#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

// The tasks' town button lights while a reward waits; the daily tasks are fetched again once the first batch is in,
// ahead of the union's fetches, which follow them in the list of features.
FeatureDeclaration taskFeature();

}  // namespace tarvo
