// What the lords declare of themselves: their gate and their mark in the town. Their screens add the opener.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration lairdFeature();

}  // namespace tarvo
