// The screens of the trial.
#pragma once

#include <optional>

#include "frame/route.h"

namespace tarvo {

struct TrialResultArgs {
  std::optional<ViewRequest> next_view{};  // by default home
  bool resume = false;                     // a saved UI state, if there is one, is restored in its place
};
inline constexpr Route<> TRIAL_SCENE{"app.views.trial.TrialScene"};
inline constexpr Route<TrialResultArgs> TRIAL_FIGHT_WIN_LAYER{"app.views.trial.TrialFightWinLayer"};

}  // namespace tarvo
