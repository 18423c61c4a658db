/*
 * Gathers the deck screens into one registry, the editor here and the rest through their own
 * files' functions, then declares the deck feature, its opener added first because the declaration
 * is moved away.
 */
#include "views/deck/deck_views.h"
#include "models/deck/deck_feature.h"
#include "ui/view_registry.h"
#include "views/deck/deck_operation_scene.h"

namespace tarvo::deck {

void registerViews(ViewRegistry& views) {
  views.add<DeckOperationScene>(DECK_OPERATION_SCENE);
  registerLairdSelect(views);
  registerCardDetail(views);
  registerModeDeckScenes(views);
  registerUpgradeResultLayers(views);
  FeatureDeclaration feature = deckFeature();
  feature.openers.push_back(
      Opener{.place = "Button_Deck", .with_effect = true, .open = [] { openView(DECK_OPERATION_SCENE); }});
  declareFeature("deck", std::move(feature));
}

}  // namespace tarvo::deck
