/*
 * Ties the town, its red dot and the developers' panel to the TreasureProxy, which each lambda
 * looks up only when it is called.
 */
#include "models/treasure/treasure_feature.h"

#include "models/bag/notifications.h"
#include "models/treasure/notifications.h"
#include "models/treasure/treasure_proxy.h"
#include "proto/gm.h"

namespace tarvo {

FeatureDeclaration treasureFeature() {
  using namespace pb::gm;
  return {
      .gate = [] { return retrieveTreasureProxy().checkSysOpenByLevel(); },
      .red_dots = {{.sprite = "Sprite_treasure_red",
                    .lit = [] { return retrieveTreasureProxy().checkHasRemind(); },
                    .changed_by = {changedBy(NOTI_TREASURE_CHANGE), changedBy(NOTI_BAG_ITEM_CHANGE)}}},
      .town_fetch =
          [] {
            // Both calls do nothing once their data has arrived or while the player's level is too
            // low, and neither opens a screen.
            retrieveTreasureProxy().tryFetchTreasureData();
            retrieveTreasureProxy().tryFetchAstrologyData();
          },
      .gm = {.types = {CSGMOptType_Treasure, CSGMOptType_TreasurePart},
             .refetch = [](const GmChange&) { retrieveTreasureProxy().reqFetchData(false); }},
  };
}

}  // namespace tarvo
