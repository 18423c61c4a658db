#pragma once

#include "ui/view_registry.h"

namespace tarvo::rank {

void registerRankScene(ViewRegistry& views);

}  // namespace tarvo::rank
