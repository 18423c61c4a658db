// The hero soul's screens, registered by the feature's registerViews.
#pragma once

#include "ui/view_registry.h"

namespace tarvo::hero_soul {

void registerDifficultyLayers(ViewRegistry& views);

}  // namespace tarvo::hero_soul
