// The seven-day event's entry in the activity menu.
#include "frame/user_default_proxy.h"
#include "models/activity/activity_features.h"
#include "models/activity/seven_day_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::seven_day {

// Registers the event's views and adds the activity menu's button to its feature. The button is
// shown while the proxy reports the event active. A tap requests the event's data and saves the
// new mark, and opens no view itself.
void registerSevenDayLayer(ViewRegistry& views);
void registerLoginGiftLayers(ViewRegistry& views);

void registerViews(ViewRegistry& views) {
  registerSevenDayLayer(views);
  registerLoginGiftLayers(views);
  FeatureDeclaration feature = sevenDayFeature();
  // The opener has to be added before the declaration below, which moves the feature away.
  feature.openers.push_back(Opener{.entry = EntryPoint::ACTIVITY_MENU,
                                   .place = "Button_sevenday",
                                   .holder = "Image_sevenday",
                                   .order = 20,
                                   .guarded = true,
                                   .shown = [] { return retrieveSevenDayProxy().isActive(); },
                                   .open =
                                       [] {
                                         retrieveSevenDayProxy().reqFetchData();
                                         retrieveUserDefaultProxy().saveSevenDayNew();
                                       }});
  declareFeature("seven_day", std::move(feature));
}

}  // namespace tarvo::seven_day
