#pragma once

#include "config/constants.h"
#include "frame/route.h"

namespace tarvo {

// Opened by the AchievementProxy once it has fetched what it shows.
inline constexpr Route<> ACHIEVEMENT_LAYER{"app.views.achievement.AchievementLayer"};

struct AwardInfoArgs {
  int id = AWARD_ID_CUP_RANK;  // the page to start on
};
inline constexpr Route<AwardInfoArgs> AWARD_INFO_LAYER{"app.views.awardInfo.AwardInfoLayer"};

}  // namespace tarvo
