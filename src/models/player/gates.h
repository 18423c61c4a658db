// The usual gate of a feature's declaration: a level from the parameters' table.
#pragma once

#include <string>

#include "frame/feature_registry.h"

namespace tarvo {

// Open from the level in the parameters' row `param`; below it refused with `refusal`, which takes that level.
Gate levelGate(int param, std::string refusal, int fallback = 0);

}  // namespace tarvo
