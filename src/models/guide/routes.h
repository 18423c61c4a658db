#pragma once

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> NEWBIE_MAP_SCENE{"app.views.newbiemap.NewbieMapScene"};

}  // namespace tarvo
