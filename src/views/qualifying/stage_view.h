// The stage block of the ranked screens: badge, name, stars and the points towards the next star.
#pragma once

#include <string>

#include "ui/view_base.h"

namespace tarvo::qualifying {

struct StageNodes {
  std::string badge = "Node_battleicon";
  std::string name = "Text_grade_name";
  std::string star_prefix = "sprite_star";
};

// Shows the stage and the stars of the points inside it.
void showStage(ViewBase& root, const StageNodes& nodes, int stage, int stage_points);
// Shows the points towards the next star, of a total score.
void showPoints(ViewBase& root, double total_score);

}  // namespace tarvo::qualifying
