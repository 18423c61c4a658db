/*
 * Hands one registry to the register function of each group of card screens, then takes the card
 * feature's declaration, adds an opener for "btn_cards" and declares the result under "card".
 */
#include "views/card/card_views.h"
#include "models/deck/deck_feature.h"
#include "models/deck/routes.h"
#include "models/screens/ui_manager_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::card {

void registerViews(ViewRegistry& views) {
  registerNewCardLayers(views);
  registerCardScene(views);
  registerCardInfoScene(views);
  registerRuneLayer(views);
  registerPieceExchangeLayer(views);
  registerFetchInfoLayer(views);
  registerCardBookLayers(views);
  registerCardActiveLayers(views);
  FeatureDeclaration feature = cardFeature();
  // The UI state is pushed first, so what is saved is the state from before the card scene opens.
  feature.openers.push_back(Opener{.place = "btn_cards", .with_effect = true, .open = [] {
                                     retrieveUIManagerProxy().pushUIState();
                                     openView(CARD_SCENE);
                                   }});
  declareFeature("card", std::move(feature));
}

}  // namespace tarvo::card
