#include "models/update/update_feature.h"

#include "models/update/game_loading_proxy.h"

namespace tarvo {

FeatureDeclaration updateFeature() { return {.kept_proxies = {GameLoadingProxy::NAME}}; }

}  // namespace tarvo
