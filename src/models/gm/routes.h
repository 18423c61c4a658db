// The developers' panel, which the home scene offers while GM_ENABLE is on.
#pragma once

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> GM_SCENE{"app.views.gm.GMScene"};

}  // namespace tarvo
