#include "views/qualifying/stage_view.h"

#include <fmt/format.h>

#include <cmath>

#include "base/color.h"
#include "engine/action.h"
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

namespace {

constexpr int STAR_LIGHT_TAG = 31;
constexpr int STAGE_CHANGE_TAG = 32;

bool lit(StarFrame frame) { return frame == StarFrame::LIT || frame == StarFrame::TWICE; }

void flareStar(Image& star) {
  using namespace action;
  star.stopActionsByTag(STAR_LIGHT_TAG);
  star.setScale(2.2);
  star.setOpacity(90);
  star.runAction(parallel({scaleTo(0.3, 1.0), fadeIn(0.3)}), STAR_LIGHT_TAG);
}

void flashBadge(Image& badge) {
  using namespace action;
  badge.stopActionsByTag(STAGE_CHANGE_TAG);
  badge.setScale(1.0);
  badge.setColor(colors::WHITE);
  badge.runAction(sequence({parallel({scaleTo(0.25, 1.45), tintTo(0.25, Color{70, 70, 70})}),
                            parallel({scaleTo(0.35, 1.0), tintTo(0.35, colors::WHITE)})}),
                  STAGE_CHANGE_TAG);
}

}  // namespace

void showStageStep(ViewBase& root, const StageNodes& nodes, const RankStanding& before, const RankStanding& now) {
  showStage(root, nodes, now.tier_id, now.points);
  if (now.tier_id != before.tier_id) flashBadge(root.get<Image>(nodes.badge));
  const auto was = starRow(before.tier_id, before.points);
  const auto is = starRow(now.tier_id, now.points);
  for (int place = 0; place < STAR_SPRITES; ++place) {
    if (lit(is[place]) && (is[place] != was[place] || now.tier_id != before.tier_id))
      flareStar(root.get<Image>(fmt::format("{}{}", nodes.star_prefix, place + 1)));
  }
}

void showPoints(ViewBase& root, double total_score) {
  const int points = static_cast<int>(std::floor(total_score)) % POINTS_PER_STAR;
  root.get<Text>("Text_score").setText(fmt::format("{}/{}", points, POINTS_PER_STAR));
  root.get<LoadingBar>("LoadingBar_points").setPercent(std::fmod(total_score, POINTS_PER_STAR));
}

}  // namespace tarvo::qualifying
