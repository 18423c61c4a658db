#include "app/features.h"

#include "ui/view_registry.h"

#define TARVO_FEATURE(name)                \
  namespace tarvo::name {                  \
  void registerViews(ViewRegistry& views); \
  }
#include "app/features.inc"
#undef TARVO_FEATURE

namespace tarvo {

void registerFeatures() {
#define TARVO_FEATURE(name) name::registerViews(viewRegistry());
#include "app/features.inc"
#undef TARVO_FEATURE
}

}  // namespace tarvo
