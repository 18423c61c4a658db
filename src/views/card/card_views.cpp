#include "views/card/card_views.h"
#include "ui/view_registry.h"

namespace tarvo::card {

void registerViews(ViewRegistry& views) {
  registerNewCardLayers(views);
  registerCardScene(views);
  registerCardInfoScene(views);
}

}  // namespace tarvo::card
