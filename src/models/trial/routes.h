// The screens of the trial.
#pragma once

#include <optional>

#include "base/geometry.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"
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
// A chest's preview beside the chest at `pos` (world space): what it holds of gold and trial coins, and how many
// further items it keeps hidden.
struct TrialChestInfoArgs {
  Vec2 pos{};
  std::string name{};
  int trial_id = 0;
  ItemList items{};
  int unknown = 0;
};
inline constexpr Route<TrialSceneArgs> TRIAL_SCENE{"app.views.trial.TrialScene"};
inline constexpr Route<TrialInfoArgs> TRIAL_INFO_LAYER{"app.views.trial.TrialInfoLayer"};
inline constexpr Route<TrialChestInfoArgs> TRIAL_CHEST_INFO_LAYER{"app.views.trial.ChestInfoLayer"};
inline constexpr Route<> TRIAL_TO_NEXT_AREA_LAYER{"app.views.trial.TrialToNextAreaLayer"};
// The arena's line-up battle under a bar of the player's heroes with their carried health and energy.
inline constexpr FightRoute TRIAL_FIGHT_SCENE{"app.views.fight.TrialFightScene"};
inline constexpr Route<TrialResultArgs> TRIAL_FIGHT_WIN_LAYER{"app.views.trial.TrialFightWinLayer"};
inline constexpr Route<TrialResultArgs> TRIAL_FIGHT_LOSE_LAYER{"app.views.trial.TrialFightLoseLayer"};

}  // namespace tarvo
