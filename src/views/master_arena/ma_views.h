#pragma once

#include "engine/widgets/image.h"
#include "ui/view_registry.h"

namespace tarvo::master_arena {

void registerMALayer(ViewRegistry& views);
void registerMARecord(ViewRegistry& views);
void registerMAResults(ViewRegistry& views);
void registerMADeckLayer(ViewRegistry& views);

// The master arena's wall, as its screens show it: its picture drifting sideways without end.
void driftWall(Image& wall);

}  // namespace tarvo::master_arena
