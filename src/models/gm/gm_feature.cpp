/*
 * Names the three kinds of change whose data is fetched again: an item change reloads the bag, a
 * player or resource change the player's record.
 */
#include "models/gm/gm_feature.h"

#include "models/bag/bag_proxy.h"
#include "models/login/session_proxy.h"
#include "proto/gm.h"

namespace tarvo {

FeatureDeclaration gmFeature() {
  using namespace pb::gm;
  return {
      .gm = {.types = {CSGMOptType_Player, CSGMOptType_Res, CSGMOptType_Item}, .refetch = [](const GmChange& change) {
               if (change.type == CSGMOptType_Item) return retrieveBagProxy().reqBagInfo();
               retrieveSessionProxy().reqPlayerData();
             }}};
}

}  // namespace tarvo
