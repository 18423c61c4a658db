// The treasures' screens, and their button in the town.
#include "models/treasure/treasure_feature.h"
#include "models/treasure/treasure_proxy.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo::treasure {

// Registers the treasure scene with its layers and panels, then takes the feature's declaration,
// adds a button that opens the scene through the proxy, and declares it.
void registerViews(ViewRegistry& views) {
  registerTreasureScene(views);
  registerAdvanceLayers(views);
  registerComponentAdvanceLayers(views);
  registerDrawScene(views);
  registerResolveLayer(views);
  registerTreasurePanels(views);
  FeatureDeclaration feature = treasureFeature();
  // Appended, so openers already in the declaration stay.
  feature.openers.push_back(Opener{
      .place = "Button_treasure", .with_effect = true, .open = [] { retrieveTreasureProxy().reqOpenTreasureScene(); }});
  declareFeature("treasure", std::move(feature));
}

}  // namespace tarvo::treasure
