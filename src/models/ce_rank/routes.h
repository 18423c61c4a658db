#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

// The combat-power dialog: 1 the ranking, 2 the gifts, 3 the featured hero. By default the ranking.
struct CEActivityArgs {
  std::optional<int> page{};
};
inline constexpr Route<CEActivityArgs> CE_ACTIVITY_LAYER{"app.views.activity.CEActivityLayer"};

}  // namespace tarvo
