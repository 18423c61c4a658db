/*
 * Registers the guide's views by passing one registry to three registrars in turn.
 */
#include "views/guide/guide_views.h"

#include "ui/view_registry.h"

namespace tarvo::guide {

void registerViews(ViewRegistry& views) {
  registerStory(views);
  registerPointers(views);
  registerLessons(views);
}

}  // namespace tarvo::guide
