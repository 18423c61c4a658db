/*
 * Describes two features to the registry as sets of callbacks. Each callback looks up its proxy
 * when it runs, so making a declaration doesn't itself reach for one.
 */
#include "models/activity/activity_features.h"

#include "frame/user_default_proxy.h"
#include "models/activity/notifications.h"
#include "models/activity/online_gift_proxy.h"
#include "models/activity/seven_day_proxy.h"

namespace tarvo {

FeatureDeclaration sevenDayFeature() {
  // The dot has two separate grounds: something to collect, or an event that this player hasn't
  // yet marked as seen.
  return {
      .red_dots = {{.sprite = "Sprite_sd_red",
                    .lit = [] { return retrieveSevenDayProxy().hasCanGet(); },
                    .fresh = [] { return retrieveUserDefaultProxy().isSevenDayNew(); },
                    .changed_by = {changedBy(NOTI_SEVEN_DAY_REMIND_CHANGE)}}},
      // Once the server's clock is known: the event counts its days by it.
      .after_login = [] { retrieveSevenDayProxy().reqFetchData(true); },
  };
}

FeatureDeclaration onlineGiftFeature() {
  // While the system is closed the gate refuses without a key, so there is no reason to float.
  return {
      .gate = [] { return retrieveOnlineGiftProxy().isSysOpen() ? ALLOWED : refuse(); },
      .town_fetch = [] { retrieveOnlineGiftProxy().tryFetchData(); },
  };
}

}  // namespace tarvo
