// The screens of the endless waves and of their timed activity.
#pragma once

#include <optional>
#include <vector>

#include "base/lifetime.h"
#include "frame/route.h"
#include "models/bag/bag_item.h"
#include "models/fight/routes.h"

namespace tarvo {

class Fight;
struct FightForeverRandomEventRow;

inline constexpr Route<> FOREVER_FIGHT_INFO_SCENE{"app.views.foreverfight.ForeverFightInfoScene"};
inline constexpr Route<> FOREVER_FIGHT_SELECT_MODE_LAYER{"app.views.foreverfight.ForeverFightSelectModeLayer"};
inline constexpr FightRoute FOREVER_FIGHT_SCENE{"app.views.fight.ForeverFightScene"};

// The three blessings offered between waves; the dialog closes once one is chosen.
struct ForeverFightBuffArgs {
  std::vector<const FightForeverRandomEventRow*> buffs{};
  Callback<const FightForeverRandomEventRow&> cb_func{};
};
inline constexpr Route<ForeverFightBuffArgs> FOREVER_FIGHT_SELECT_BUFF_LAYER{
    "app.views.foreverfight.ForeverFightSelectBuffLayer"};

// End reports the waves passed when the dialog opened; Exit leaves without a report.
struct ForeverFightPauseArgs {
  int pass_wave = 0;
  Callback<int> fight_pause_end_cb{};  // with the waves passed
  Callback<> fight_pause_exit_cb{};
};
inline constexpr Route<ForeverFightPauseArgs> FOREVER_FIGHT_PAUSE_LAYER{"app.views.fight.ForeverFightPauseLayer"};

struct ForeverFightWinArgs {
  std::optional<ViewRequest> next_view{};  // by default home
  ItemList item_list{};
  int wave = 0;
  bool resume = false;
};
inline constexpr Route<ForeverFightWinArgs> FOREVER_FIGHT_WIN_LAYER{"app.views.foreverfight.ForeverFightWinLayer"};

struct ActivityForeverFightArgs {
  int page = 1;  // 1 the ranking, 2 the supply gifts
};
inline constexpr Route<ActivityForeverFightArgs> ACTIVITY_FOREVER_FIGHT_LAYER{
    "app.views.activity.ForeverFight.ActivityForeverFightLayer"};

}  // namespace tarvo
