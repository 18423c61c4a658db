#include "views/qualifying/stage_view.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/widgets/image.h"
#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"
#include "models/qualifying/stages.h"

namespace tarvo::qualifying {

void showStage(ViewBase& root, const StageNodes& nodes, int stage, int stage_points) {
  root.get<Image>(nodes.badge).setImage(stageBadge(stage));
  root.get<Text>(nodes.name).setText(stageName(stage));
  const auto frames = starRow(stage, stage_points);
  for (int place = 0; place < STAR_SPRITES; ++place) {
    Image& star = root.get<Image>(fmt::format("{}{}", nodes.star_prefix, place + 1));
    star.setVisible(frames[place] != StarFrame::HIDDEN);
    star.setImage(starPicture(frames[place]));
  }
}

void showPoints(ViewBase& root, double total_score) {
  const int points = static_cast<int>(std::floor(total_score)) % POINTS_PER_STAR;
  root.get<Text>("Text_score").setText(fmt::format("{}/{}", points, POINTS_PER_STAR));
  root.get<LoadingBar>("LoadingBar_points").setPercent(std::fmod(total_score, POINTS_PER_STAR));
}

}  // namespace tarvo::qualifying
