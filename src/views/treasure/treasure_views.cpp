// The treasures' button in the town.
#include "models/treasure/treasure_feature.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::treasure {

void registerViews(ViewRegistry&) {
  FeatureDeclaration feature = treasureFeature();
  feature.openers.push_back(Opener{
      .place = "Button_treasure", .with_effect = true, .open = [] { retrieveTreasureProxy().reqOpenTreasureScene(); }});
  declareFeature("treasure", std::move(feature));
}

}  // namespace tarvo::treasure
