// A bar of a layout and the label beside it, made into the gauge of a resource: the amount rolls when it changes, the
// bar shows it against a capacity, and the label turns yellow while the bar is full.
#pragma once

#include <optional>

#include "engine/widgets/loading_bar.h"
#include "engine/widgets/text.h"

namespace tarvo {

class TimelineNode;

class HomeResLoadingBarAgent final : public Component {
 public:
  static constexpr std::string_view FULL_ANIM_RESOURCE = "home/ResProgressAni.csb";
  static constexpr std::string_view LIGHT = "art_res/ui/bar_light.png";
  static constexpr int ROLL_FRAMES = 90;
  static constexpr double LEAST_STEP = 3;

  // The agent lives as long as the bar.
  static HomeResLoadingBarAgent& create(LoadingBar& bar, Text& text);
  HomeResLoadingBarAgent(LoadingBar& bar, Text& text);

  // `start` is what to roll from while nothing has been shown. A capacity of 0 or less shows an empty bar.
  void setValue(double value, double capacity, std::optional<double> start = std::nullopt);
  void setPercent(double percent);
  // The player's amount of the item against the buildings' capacity, rolling from what it was before its last gain.
  void showHolding(int item_id);
  std::optional<int> shownValue() const { return cur_value_; }
  bool isFull() const { return cur_full_; }

  void playFullAnim();
  void stopFullAnim();

  std::unique_ptr<Component> cloneFor(Node&) const override { return nullptr; }

 private:
  void show(double value);

  LoadingBar& bar_;
  Text& text_;
  std::optional<int> cur_value_;
  double capacity_ = 0;
  bool cur_full_ = false;
  TimelineNode* full_timeline_ = nullptr;
  bool playing_ = false;
};

}  // namespace tarvo
