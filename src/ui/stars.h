// Rows of stars: the images named prefix1 to prefix<max> somewhere below `owner`. In a Row the shown ones centre
// themselves. All of these can be called again and again on one row.
#pragma once

#include <string_view>
#include <vector>

#include "engine/node.h"

namespace tarvo {

class Panel;

struct StarStyle {
  bool emphasise = false;  // the star gained last is larger
  bool hide_empty = false;
  std::string_view empty = "s_common_star_big1.png";
  std::string_view middle = "s_common_star_big2.png";
  std::string_view top = "s_common_star_big3.png";
};

namespace utils {

// The first `max` stars fill the row, and the next `max` turn them into top stars.
void setStar(Node& owner, std::string_view prefix, int count, int max, const StarStyle& style = {});
// The small stars of a card frame: no empty ones, and a short row is centred. From three times `max` on, the stars
// show and keep the pictures that they have.
void setFrameStar(Node& owner, std::string_view prefix, int count, int max, bool emphasise = false);

// Lords have one tier. Without an unlit picture, or with `hide_unlit`, the rest are hidden.
struct LairdStars {
  std::vector<Panel*> lit;
  std::vector<Panel*> unlit;
};
LairdStars setLairdStar(Node& owner, std::string_view prefix, int count, int max, std::string_view unlit,
                        std::string_view lit, bool hide_unlit = false);
void setLairdSmallStar(Node& owner, std::string_view prefix, int count, int max);
void setLairdBigStar(Node& owner, std::string_view prefix, int count, int max, bool hide_unlit = false);

}  // namespace utils
}  // namespace tarvo
