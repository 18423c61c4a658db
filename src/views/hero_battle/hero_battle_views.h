// The hero battle's screens, registered by the feature's registerViews.
#pragma once

#include "ui/view_registry.h"

namespace tarvo::hero_battle {

void registerChapterScene(ViewRegistry& views);
void registerLevelLayers(ViewRegistry& views);
void registerSweepLayer(ViewRegistry& views);
void registerResultLayers(ViewRegistry& views);
void registerFightScene(ViewRegistry& views);

}  // namespace tarvo::hero_battle
