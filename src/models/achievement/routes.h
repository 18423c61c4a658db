#pragma once

#include "frame/route.h"

namespace tarvo {

// Opened by the AchievementProxy once it has fetched what it shows.
inline constexpr Route<> ACHIEVEMENT_LAYER{"app.views.achievement.AchievementLayer"};

inline constexpr int AWARD_ID_CUP_RANK = 1;
inline constexpr int AWARD_ID_CUP_STAGE = 2;
struct AwardInfoArgs {
  int id = AWARD_ID_CUP_RANK;  // the page to start on
};
inline constexpr Route<AwardInfoArgs> AWARD_INFO_LAYER{"app.views.awardInfo.AwardInfoLayer"};

}  // namespace tarvo
