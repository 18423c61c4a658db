// The screens of the trial.
#pragma once

#include <optional>

#include "frame/route.h"
#include "models/fight/routes.h"

namespace tarvo {

struct TrialResultArgs {
  std::optional<ViewRequest> next_view{};  // by default home
  bool resume = false;                     // a saved UI state, if there is one, is restored in its place
};
struct TrialSceneArgs {
  int area_id = 1;
};
struct TrialInfoArgs {
  int trial_id = 1;
};
inline constexpr Route<TrialSceneArgs> TRIAL_SCENE{"app.views.trial.TrialScene"};
inline constexpr Route<TrialInfoArgs> TRIAL_INFO_LAYER{"app.views.trial.TrialInfoLayer"};
inline constexpr Route<> TRIAL_TO_NEXT_AREA_LAYER{"app.views.trial.TrialToNextAreaLayer"};
// The arena's line-up battle under a bar of the player's heroes with their carried health and energy.
inline constexpr FightRoute TRIAL_FIGHT_SCENE{"app.views.fight.TrialFightScene"};
inline constexpr Route<TrialResultArgs> TRIAL_FIGHT_WIN_LAYER{"app.views.trial.TrialFightWinLayer"};

}  // namespace tarvo
