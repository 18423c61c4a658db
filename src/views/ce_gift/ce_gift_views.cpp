// The combat-power gifts' share of the town: the combat-power button's mark, and the gifts' first fetch. Their page
// and the dialog are the combat-power ranking's (views/ce_rank).
#include "config/constants.h"
#include "frame/feature_registry.h"
#include "models/activity/activity_proxy.h"
#include "models/activity/notifications.h"
#include "models/ce_rank/ce_rank_proxy.h"
#include "models/ce_rank/notifications.h"
#include "ui/view_registry.h"

namespace tarvo::ce_gift {

void registerViews(ViewRegistry&) {
  const auto info = [] { return retrieveActivityProxy().getActivityInfo(ACTIVITY_ID_COMBAT_EFFECTIVENESS_GIFT); };
  declareFeature(
      "ce_gift",
      {.red_dots = {{.sprite = "Sprite_ce_activity_red",
                     .lit = [info] { return info() && !info()->is_outdate && info()->red; },
                     .fresh = [info] { return info() && info()->is_new; },
                     .changed_by = {changedBy(NOTI_ACTIVITY_CHANGE), changedBy(NOTI_ACTIVITY_CE_GIFT_CHANGE)}}},
       .activity_fetch = [] { retrieveCERankProxy().tryFetchCEGift(); }});
}

}  // namespace tarvo::ce_gift
