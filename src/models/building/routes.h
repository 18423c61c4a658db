/*
 * Pairs the name of each building, training and magic view with the type of the arguments it is
 * opened with; a route without a type takes none.
 */
#pragma once

#include "frame/route.h"

namespace tarvo {

struct BuildingArgs {
  int building_id = 0;
};
inline constexpr Route<BuildingArgs> BUILDING_UPGRADE_LAYER{"app.views.building.BuildingUpgradeLayer"};
inline constexpr Route<BuildingArgs> BUILDING_INFO_LAYER{"app.views.building.BuildingInfoLayer"};
inline constexpr Route<> ADD_WORKER_LAYER{"app.views.building.AddWorkerLayer"};
inline constexpr Route<> BUILDING_ALTAR_LAYER{"app.views.building.BuildingAltarLayer"};

inline constexpr Route<> BUILDING_TRAIN_LAYER{"app.views.building.BuildingTrainLayer"};
// The upgrade view shows one training and needs its type, while the layer above opens without one.
struct TrainArgs {
  int train_type = 0;
};
inline constexpr Route<TrainArgs> BUILDING_TRAIN_UPGRADE_LAYER{"app.views.building.BuildingTrainUpgradeLayer"};

// The buildings that the tile-map town can place, by kind.
inline constexpr Route<> ITEMS_LAYER{"app.views.home.ItemsLayer"};

inline constexpr Route<> BUILDING_MAGIC_NEW_LAYER{"app.views.building.magic_college.BuildingMagicNewLayer"};
inline constexpr Route<> BUILDING_MAGIC_LAYER{"app.views.building.BuildingMagicLayer"};

}  // namespace tarvo
