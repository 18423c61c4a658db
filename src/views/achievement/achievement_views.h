#pragma once

#include "ui/view_registry.h"

namespace tarvo::achievement {

void registerAchievementLayer(ViewRegistry& views);
void registerAwardInfoLayer(ViewRegistry& views);

}  // namespace tarvo::achievement
