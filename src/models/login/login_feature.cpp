/*
 * Returns a declaration that lists four proxies by NAME, which is why the headers that declare
 * them are included.
 */
#include "models/login/login_feature.h"

#include "models/debug/debug_proxy.h"
#include "models/login/auto_recovery_proxy.h"
#include "models/login/login_proxy.h"
#include "models/login/server_proxy.h"

namespace tarvo {

FeatureDeclaration loginFeature() {
  return {.kept_proxies = {ServerProxy::NAME, LoginProxy::NAME, AutoRecoveryProxy::NAME, DebugProxy::NAME}};
}

}  // namespace tarvo
