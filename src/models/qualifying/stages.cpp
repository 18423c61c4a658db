/*
 * Turns a stage and its points into star frames, a crossed star, ring angles and picture names.
 * Nothing is kept between calls. The star functions share one numbering: places count from 1
 * within the sprites in use, and starSprite shifts them onto the full row.
 */
#include "models/qualifying/stages.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/art_constants.h"
#include "config/config_reader.h"
#include "config/tables/rank_battle_config.h"
#include "models/player/game_data.h"

namespace tarvo {

int starSpritesUsed(int stage) {
  const RankBattleRow* row = configReader().read(RANK_BATTLE_CONFIG, stage);
  // A stage without a row gets all five sprites.
  return row && row->rank_point / POINTS_PER_STAR == 3 ? 3 : STAR_SPRITES;
}

int starSprite(int stage, int place) { return starSpritesUsed(stage) == 3 ? place + 1 : place; }

std::optional<StarMark> crossedStar(int sprites_used, int stage_points, bool rising) {
  // Rising to 700 lights star 7; falling to 690 puts out 6 + 1 = 7. On five sprites both give
  // place 2, twice.
  const int star = stage_points / POINTS_PER_STAR + (rising ? 0 : 1);
  if (star > MAX_STARS) return std::nullopt;
  const bool twice = star > sprites_used;
  const int place = star % sprites_used;
  return StarMark{.place = place == 0 ? sprites_used : place, .twice = twice};
}

PointsRing pointsRing(double points) {
  constexpr double SLIVER = 14.5;  // degrees
  // Fifty points give an arc of 165.5, so 50 percent and a turn of 194.5 degrees.
  const double arc = (360 - 2 * SLIVER) * points / POINTS_PER_STAR;
  return {.percent = (arc + SLIVER) / 360 * 100, .rotation = arc + 2 * SLIVER};
}

std::array<StarFrame, STAR_SPRITES> starRow(int stage, int stage_points) {
  const int used = starSpritesUsed(stage);
  const int first = starSprite(stage, 1);
  const int lit = std::min(stage_points / POINTS_PER_STAR, MAX_STARS);
  // Seven lit on five sprites leaves 2 lit twice; ten leaves remainder 0, which means all five.
  const int twice = lit <= used ? 0 : (lit % used == 0 ? used : lit % used);
  std::array<StarFrame, STAR_SPRITES> frames{};
  frames.fill(StarFrame::HIDDEN);
  for (int place = 1; place <= used; ++place) {
    // Places and sprites count from 1 but the array from 0, hence the 2.
    frames[first + place - 2] = place > lit ? StarFrame::EMPTY : place <= twice ? StarFrame::TWICE : StarFrame::LIT;
  }
  return frames;
}

std::string_view starPicture(StarFrame frame) {
  switch (frame) {
    case StarFrame::LIT:
      return "#qualifying_13.png";
    case StarFrame::TWICE:
      return "#qualifying_11.png";
    default:
      return "#qualifying_12.png";
  }
}

std::string stageBadge(int stage) {
  return fmt::format("art_res/{}rank_battle_{}.png", ART_TYPE::RANK_BATTLE_ICON, stage);
}

std::string stageName(int stage) { return utils::getStageTitle(stage); }

std::string stageNameFrame(int stage) { return fmt::format("#qualifying_stage_{:02d}.png", stage); }

}  // namespace tarvo
