// The lords' screens, and their button in the town.
#include "views/laird/laird_views.h"
#include "models/laird/laird_feature.h"
#include "models/laird/routes.h"
#include "ui/view_registry.h"

namespace tarvo::laird {

void registerViews(ViewRegistry& views) {
  registerLairdScene(views);
  registerStarUpLayer(views);
  registerDisplayLayers(views);
  registerPreviews(views);
  // The model's declaration comes first and the town button joins the openers it already has.
  FeatureDeclaration feature = lairdFeature();
  feature.openers.push_back(
      Opener{.place = "Button_laird", .with_effect = true, .open = [] { openView(LAIRD_SCENE); }});
  // Moved from here, so feature must not be read after this call.
  declareFeature("laird", std::move(feature));
}

}  // namespace tarvo::laird
