#include "models/home/home_feature.h"

#include "models/building/building_proxy.h"
#include "proto/gm.h"

namespace tarvo {

// The buildings follow the player's level and the training as well as their own changes.
FeatureDeclaration homeFeature() {
  using namespace pb::gm;
  return {.gm = {.types = {CSGMOptType_Player, CSGMOptType_Build, CSGMOptType_Train},
                 .refetch = [](const GmChange&) { retrieveBuildingProxy().reqFetchBuilding(); }}};
}

}  // namespace tarvo
