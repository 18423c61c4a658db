#include "models/home/home_feature.h"

#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/building/building_proxy.h"
#include "models/login/session_proxy.h"
#include "proto/gm.h"

namespace tarvo {
namespace {

// The player's record, and the buildings that follow the level and the training, come again.
void refetchAfterGm(const GmChange& change) {
  using namespace pb::gm;
  if (change.type == CSGMOptType_Player || change.type == CSGMOptType_Res) retrieveSessionProxy().reqPlayerData();
  if (change.type != CSGMOptType_Res) retrieveBuildingProxy().reqFetchBuilding();
}

}  // namespace

FeatureDeclaration homeFeature() {
  using namespace pb::gm;
  return {
      .red_dots = {{.sprite = "Sprite_activity_red",
                    .lit = [] { return retrieveActivityProxy().getActivityRed(); },
                    .fresh = [] { return retrieveActivityProxy().getActivityNew(); },
                    .changed_by = {changedBy(NOTI_ACTIVITY_CHANGE)}}},
      .gm = {.types = {CSGMOptType_Player, CSGMOptType_Res, CSGMOptType_Build, CSGMOptType_Train},
             .refetch = refetchAfterGm},
  };
}

}  // namespace tarvo
