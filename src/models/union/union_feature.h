// What the union declares of itself: the member list follows the player's own contribution.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration unionFeature();

}  // namespace tarvo
