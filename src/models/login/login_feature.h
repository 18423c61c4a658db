#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

// The login keeps the device's side across a logout: the accounts and servers, the recovery and the debug switches.
FeatureDeclaration loginFeature();

}  // namespace tarvo
