// The usual gates of a feature's declaration: a level from the parameters' table, or the feature's row of the
// systems that open at a level.
#pragma once

#include <string>

#include "frame/feature_registry.h"

namespace tarvo {

// Open from the level in the parameters' row `param`; below it refused with `refusal`, which takes that level.
Gate levelGate(int param, std::string refusal, int fallback = 0);
// Open once the systems' table has the row and the player has its level; without the row "Coming soon".
Gate systemGate(int system_id, std::string refusal);

}  // namespace tarvo
