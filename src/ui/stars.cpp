/*
 * Shows a count as a row of star images. The images are looked up by prefix and number on each
 * call, then get their visibility and picture, and for some rows also a scale or a shift. Scales
 * and shifts start from the StarRest component on the star and not from its present state, so
 * repeated calls do not add up. If an image is missing the list comes back empty, and the steps
 * after it have nothing to do.
 */
#include "ui/stars.h"

#include "base/log.h"
#include "engine/widgets/box.h"
#include "ui/node_helpers.h"

namespace tarvo::utils {
namespace {

constexpr double EMPHASIS = 1.3;
constexpr std::string_view SMALL_STAR = "s_common_star1.png";
constexpr std::string_view SMALL_TOP_STAR = "s_common_star2.png";

// How a star was laid out, from which every refill starts.
struct StarRest final : Component {
  StarRest(double rest_x, double rest_scale) : x(rest_x), scale(rest_scale) {}
  std::unique_ptr<Component> cloneFor(Node&) const override { return std::make_unique<StarRest>(*this); }

  double x;
  double scale;
};

// The first call records the star as it stands, so it has to come before anything here moves or
// scales that star. Later calls answer the same record.
const StarRest& restOf(Node& star) {
  const auto* rest = star.component<StarRest>();
  return rest ? *rest : star.addComponent<StarRest>(star.position().x, star.scale());
}

// Empty if one is missing.
std::vector<Panel*> starsOf(Node& owner, std::string_view prefix, int max) {
  std::vector<Panel*> stars;
  for (int number = 1; number <= max; ++number) {
    // emplace_back answers the pointer just stored, so a null one falls through to the error, and
    // the stars found so far are dropped with it.
    if (stars.emplace_back(owner.find<Panel>(fmt::format("{}{}", prefix, number)))) continue;
    logError("{} has no image \"{}{}\"", owner.path(), prefix, number);
    return {};
  }
  return stars;
}

// Shifts a short row by half the distance between the resting places of its last shown star and
// its last star. With places at 0, 20 and 40 and a count of 1, the shift is 20 and the star stands
// in the middle. A count of 0 or a full row goes back to the resting places.
void centreShown(const std::vector<Panel*>& stars, int count) {
  if (stars.empty() || dynamic_cast<Box*>(stars.front()->parent())) return;
  const bool is_short = count > 0 && count < std::ssize(stars);
  const double shift = is_short ? (restOf(*stars.back()).x - restOf(*stars[count - 1]).x) / 2 : 0;
  for (Panel* star : stars) star->setPositionX(restOf(*star).x + shift);
}

void fill(const std::vector<Panel*>& stars, int count, const StarStyle& style) {
  const int max = static_cast<int>(stars.size());
  for (int index = 0; index < max; ++index) {
    Panel& star = *stars[index];
    // With 5 places and a count of 7, places 0 and 1 are top stars (7 > 1 + 5) and places 2 to 4
    // are middle ones.
    const int tier = count > index + max ? 2 : count > index ? 1 : 0;
    star.setVisible(tier > 0 || !style.hide_empty);
    star.setImage(tier == 2 ? style.top : tier == 1 ? style.middle : style.empty);
  }
}

// The last star of the highest tier; with none lit, the last place.
void emphasiseLatest(const std::vector<Panel*>& stars, int count, bool emphasise) {
  const int max = static_cast<int>(stars.size());
  for (int index = 0; index < max; ++index) {
    // Adding max - 1 before the remainder makes a count of 0 or 5 pick the last of 5 places, and 7
    // pick index 1. An empty list skips the loop, so there is no remainder by zero.
    const bool is_latest = (count + max - 1) % max == index;
    stars[index]->setScale(restOf(*stars[index]).scale * (emphasise && is_latest ? EMPHASIS : 1));
  }
}

}  // namespace

void setStar(Node& owner, std::string_view prefix, int count, int max, const StarStyle& style) {
  const std::vector<Panel*> stars = starsOf(owner, prefix, max);
  fill(stars, count, style);
  emphasiseLatest(stars, count, style.emphasise);
}

void setFrameStar(Node& owner, std::string_view prefix, int count, int max, bool emphasise) {
  const std::vector<Panel*> stars = starsOf(owner, prefix, max);
  if (count < 3 * max) {
    fill(stars, count, {.hide_empty = true, .empty = SMALL_STAR, .middle = SMALL_STAR, .top = SMALL_TOP_STAR});
  } else {
    for (Panel* star : stars) star->setVisible(true);  // past the top tier the pictures stay as they are
  }
  emphasiseLatest(stars, count, emphasise);
  centreShown(stars, count);
}

LairdStars setLairdStar(Node& owner, std::string_view prefix, int count, int max, std::string_view unlit,
                        std::string_view lit, bool hide_unlit) {
  LairdStars stars;
  for (Panel* star : starsOf(owner, prefix, max)) {
    // The lit list grows as the loop runs, so its size tells how many are lit already; a count
    // above max lights the whole row.
    const bool is_lit = std::ssize(stars.lit) < count;
    star->setVisible(is_lit || !(hide_unlit || unlit.empty()));
    star->setImage(is_lit ? lit : unlit);
    (is_lit ? stars.lit : stars.unlit).push_back(star);
  }
  return stars;
}

void setLairdSmallStar(Node& owner, std::string_view prefix, int count, int max) {
  constexpr double GAP = -2;
  const LairdStars stars = setLairdStar(owner, prefix, count, max, {}, SMALL_TOP_STAR);
  // A Box parent is left to place its own children; elsewhere the lit stars are centred by hand.
  if (stars.lit.empty() || !stars.lit.front()->parent() || dynamic_cast<Box*>(stars.lit.front()->parent())) return;
  doLayoutUICenterHAlignment(*stars.lit.front()->parent(), GAP, NodeList(stars.lit.begin(), stars.lit.end()));
}

void setLairdBigStar(Node& owner, std::string_view prefix, int count, int max, bool hide_unlit) {
  constexpr StarStyle BIG;
  setLairdStar(owner, prefix, count, max, BIG.empty, BIG.top, hide_unlit);
}

}  // namespace tarvo::utils
