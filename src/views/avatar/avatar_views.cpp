// The social pictures have no screen: the heads that show them ask the picture model, which is made at each login.
#include "frame/feature_registry.h"
#include "models/avatar/picture_proxy.h"
#include "ui/view_registry.h"

namespace tarvo::avatar {

void registerViews(ViewRegistry&) {
  declareFeature("avatar", {.after_login = [] { retrievePictureProxy(); }});
}

}  // namespace tarvo::avatar
