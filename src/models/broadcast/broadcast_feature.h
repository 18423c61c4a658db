#pragma once

#include "frame/feature_registry.h"

namespace tarvo {

// The broadcasts follow the player who logs in, and pause at logout; their model stays for the next player.
FeatureDeclaration broadcastFeature();

}  // namespace tarvo
