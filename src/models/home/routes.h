#pragma once

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> HOME_SCENE{"app.views.home.HomeScene"};

}  // namespace tarvo
