#include "views/building/building_views.h"

#include "ui/view_registry.h"
#include "views/building/building_cell.h"

namespace tarvo::building {

// The town's building menu opens these by their routes.
void registerViews(ViewRegistry& views) {
  registerUpgradeLayers(views);
  registerInfoLayers(views);
  registerTrainLayers(views);
  registerMagicLayers(views);
  registerMagicBook(views);
  registerItemsLayer(views);
}

}  // namespace tarvo::building
