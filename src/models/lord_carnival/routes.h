#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

// The lord carnival, by default at its medal exchange.
struct LordCarnivalArgs {
  std::optional<int> page{};
};
inline constexpr Route<LordCarnivalArgs> LORD_CARNIVAL_LAYER{"app.views.activity.LordCarnival.LordCarnivalLayer"};

}  // namespace tarvo
