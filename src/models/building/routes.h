#pragma once

#include "frame/route.h"

namespace tarvo {

struct BuildingArgs {
  int building_id = 0;
};
inline constexpr Route<BuildingArgs> BUILDING_UPGRADE_LAYER{"app.views.building.BuildingUpgradeLayer"};
inline constexpr Route<BuildingArgs> BUILDING_INFO_LAYER{"app.views.building.BuildingInfoLayer"};
inline constexpr Route<> BUILDING_TRAIN_LAYER{"app.views.building.BuildingTrainLayer"};
inline constexpr Route<> BUILDING_MAGIC_NEW_LAYER{"app.views.building.magic_college.BuildingMagicNewLayer"};

}  // namespace tarvo
