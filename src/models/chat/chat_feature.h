// What the chat declares of itself: it follows the player's name, head, level and union, and closes its link at logout.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

FeatureDeclaration chatFeature();

}  // namespace tarvo
