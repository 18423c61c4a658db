// The stage block of the ranked screens: badge, name, stars and the points towards the next star.
#pragma once

#include <string>

#include "config/card_lookups.h"
#include "ui/view_base.h"

namespace tarvo::qualifying {

struct StageNodes {
  std::string badge = "Node_battleicon";
  std::string name = "Text_grade_name";
  std::string star_prefix = "sprite_star";
};

// Shows the stage and the stars of the points inside it.
void showStage(ViewBase& root, const StageNodes& nodes, int stage, int stage_points);
// Shows the stage as showStage does, against the standing shown before: each star that lights up flares and settles,
// and a change of stage flashes the badge behind a dark ring, the new badge showing at the flash's height.
void showStageStep(ViewBase& root, const StageNodes& nodes, const RankStanding& before, const RankStanding& now);
// Shows the points towards the next star, of a total score.
void showPoints(ViewBase& root, double total_score);

}  // namespace tarvo::qualifying
