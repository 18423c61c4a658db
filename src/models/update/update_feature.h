#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

// The update's loading model holds the patch and account links, which a logout keeps.
FeatureDeclaration updateFeature();

}  // namespace tarvo
