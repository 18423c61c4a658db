#pragma once

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> UPDATE_VIEW{"app.views.update.UpdateView"};

}  // namespace tarvo
