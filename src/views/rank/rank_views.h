#pragma once

#include "ui/view_registry.h"

namespace tarvo::rank {

void registerRankScene(ViewRegistry& views);
void registerRankListLayer(ViewRegistry& views);

}  // namespace tarvo::rank
