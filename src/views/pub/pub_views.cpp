#include "views/pub/pub_views.h"
#include "ui/view_registry.h"

namespace tarvo::pub {

void registerViews(ViewRegistry& views) { registerDrawLayers(views); }

}  // namespace tarvo::pub
