#pragma once

#include "ui/view_registry.h"

namespace tarvo::master_arena {

void registerMALayer(ViewRegistry& views);
void registerMARecord(ViewRegistry& views);
void registerMAResults(ViewRegistry& views);
void registerMADeckLayer(ViewRegistry& views);

}  // namespace tarvo::master_arena
