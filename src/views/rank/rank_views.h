#pragma once

#include "ui/view_registry.h"

namespace tarvo::rank {

void registerRankScene(ViewRegistry& views);
void registerRankListLayer(ViewRegistry& views);
// The union ranking's page of the activity screen.
void registerUnionRankPage();

}  // namespace tarvo::rank
