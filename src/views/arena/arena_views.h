/*
 * Lets registerViews add screens whose classes stay in their own source files.
 */
#pragma once

#include "ui/view_registry.h"

namespace tarvo::arena {

void registerArenaLayer(ViewRegistry& views);
void registerArenaResults(ViewRegistry& views);

}  // namespace tarvo::arena
