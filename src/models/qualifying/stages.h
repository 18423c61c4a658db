// The ladder's eight stages as screens show them: every 100 points inside a stage is a star, on a row of five sprites.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

enum class StarFrame { HIDDEN, EMPTY, LIT, TWICE };

inline constexpr int STAR_SPRITES = 5;
inline constexpr int POINTS_PER_STAR = 100;
// Points past the tenth star of the top stage light no more.
inline constexpr int MAX_STARS = 10;

// A stage of three stars uses the middle three sprites; a stage of more stars than sprites lights them a second time
// from the first, so ten stars on five show all five lit twice.
std::array<StarFrame, STAR_SPRITES> starRow(int stage, int stage_points);
// How many of the five sprites a stage's stars use: three for a stage of three stars, else all five.
int starSpritesUsed(int stage);

// The star that a count of the points crosses at a hundred: the one that lights when the count rises into
// `stage_points`, or the one that goes out when it falls into them. `place` counts from 1 in the stage's sprites in
// use; `twice` when that star is, or was, lit a second time. None past the tenth star, which no sprite shows.
struct StarMark {
  int place = 1;
  bool twice = false;
};
std::optional<StarMark> crossedStar(int sprites_used, int stage_points, bool rising);
// The sprite (1 to 5) at a place of the stage's sprites in use.
int starSprite(int stage, int place);

// The ring of a result's points towards the next star (0 to 100): its filled share in percent, and its turn in
// degrees. Drawn against the clock, it always starts a sliver past the top and keeps a sliver at each end.
struct PointsRing {
  double percent = 0;
  double rotation = 0;
};
PointsRing pointsRing(double points);

// The picture of each frame.
std::string_view starPicture(StarFrame frame);
// The badge of a stage.
std::string stageBadge(int stage);
// Its name; empty for a stage without a row.
std::string stageName(int stage);
// The stage's name as a picture: "#qualifying_stage_04.png".
std::string stageNameFrame(int stage);

}  // namespace tarvo
