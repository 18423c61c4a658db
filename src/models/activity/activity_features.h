// What the seven-day event and the gift for time online declare of themselves beside their screens.
#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

// Its mark, and its fetch once the login's data are in.
FeatureDeclaration sevenDayFeature();
// Open from its level; fetched quietly in the town until its gifts are known.
FeatureDeclaration onlineGiftFeature();

}  // namespace tarvo
