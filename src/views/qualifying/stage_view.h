// The stage block of the ranked screens: badge, name, stars and the points towards the next star, and the effects
// with which a count of the score lights or puts out stars and changes the stage.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/view_base.h"

namespace tarvo {
class TimelineNode;
}

namespace tarvo::qualifying {

struct StageNodes {
  std::string badge = "Node_battleicon";
  std::string name = "Text_grade_name";
  std::string star_prefix = "sprite_star";
  bool name_is_frame = false;  // the name is a picture of lettering rather than a text
};

// One screen's stage block. The badge is the stage's picture with the stage's own light looping behind it.
class StageDisplay {
 public:
  StageDisplay(ViewBase& root, StageNodes nodes = {}) : root_(root), nodes_(std::move(nodes)) {}

  // The stage's name and stars; its badge, whose light starts anew only for another stage.
  void show(int stage, int stage_points);
  // The badge alone, and its light.
  void showBadge(int stage);
  // The star that a rising count has reached in these stage points lights up, and takes its frame when the flare ends;
  // then `on_end`.
  void gainStar(int stage_points, std::function<void()> on_end = {});
  // The star that a falling count has left, in these stage points, goes out.
  void loseStar(int stage_points);
  // The badge of `from` swells on a dark disc; at its height it becomes the badge of `to` and `on_shownew` runs. When
  // it has ended the new stage's light loops, and `on_end` runs.
  void changeStage(int from, int to, std::function<void()> on_shownew, std::function<void()> on_end = {});

  // The effects still playing leave, and what they would have done at their end is not done.
  void stopEffects();

  int stage() const { return stage_; }

 private:
  void showName(int stage);
  Image& starSprite(int place) const;
  TimelineNode& addEffect(Node& parent, Vec2 position, std::string_view layout, std::optional<double> speed = {});
  void playEffect(TimelineNode& effect, std::function<void()> on_end);
  void playStar(std::string_view effect, Image& star, std::string_view frame, std::function<void()> on_end);

  ViewBase& root_;
  StageNodes nodes_;
  int stage_ = 0;        // of the star row shown
  int badge_stage_ = 0;  // of the light behind the badge
  TimelineNode* light_ = nullptr;
  std::vector<TimelineNode*> effects_;  // playing once, each removed at its end
};

// The points towards the next star, of a total score: "60/100".
std::string pointsText(double total_score);
// Shows them in Text_score and as a bar, or as the ring round a result's badge.
void showPoints(ViewBase& root, double total_score);

}  // namespace tarvo::qualifying
