#pragma once

#include "models/achievement/achievement_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::achievement {

// The width of a row's progress bar; the layout's own width for an achievement without a count.
double progressBarWidth(const AchievementData& achievement, double layout_width);

void registerAchievementLayer(ViewRegistry& views);
void registerAwardInfoLayer(ViewRegistry& views);

}  // namespace tarvo::achievement
