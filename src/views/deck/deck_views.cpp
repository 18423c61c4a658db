#include "views/deck/deck_views.h"
#include "ui/view_registry.h"
#include "views/deck/deck_operation_scene.h"

namespace tarvo::deck {

void registerViews(ViewRegistry& views) {
  views.add<DeckOperationScene>(DECK_OPERATION_SCENE);
  registerLairdSelect(views);
  registerCardDetail(views);
  registerModeDeckScenes(views);
  registerUpgradeResultLayers(views);
}

}  // namespace tarvo::deck
