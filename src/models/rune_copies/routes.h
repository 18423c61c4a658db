// The rune vaults' screens: the three kinds, and one kind's difficulties.
#pragma once

#include "frame/route.h"

namespace tarvo {

inline constexpr Route<> RUNE_COPIES_LAYER{"app.views.rune_copies.RuneCopiesLayer"};

struct RuneCopiesDifferentArgs {
  int copies_type = 1;
};
inline constexpr Route<RuneCopiesDifferentArgs> RUNE_COPIES_DIFFERENT_LAYER{
    "app.views.rune_copies.RuneCopiesDifferentLayer"};

}  // namespace tarvo
