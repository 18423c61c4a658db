#include "ui/view_registry.h"
#include "views/pub/pub_views.h"

namespace tarvo::pub {
void registerPackLayers(ViewRegistry&) {}
}  // namespace tarvo::pub
