#include "views/card/card_views.h"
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
}

}  // namespace tarvo::card
