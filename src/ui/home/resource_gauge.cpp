/*
 * Shows an amount as a rolling number and a bar. setValue decides between a roll and a jump, and
 * both end in show, which writes the label, sets the bar and records the number in cur_value_.
 * Because each step of a roll goes through show, a new value that arrives in the middle of one
 * starts from the number on screen.
 */
#include "ui/home/resource_gauge.h"

#include <cmath>

#include "base/numbers.h"
#include "models/building/building_proxy.h"
#include "models/player/player_proxy.h"
#include "ui/progress_bar.h"
#include "ui/text_effects.h"
#include "ui/timeline_node.h"

namespace tarvo {
namespace {

constexpr Color OUTLINE{59, 29, 3};
constexpr Color UNFULL_COLOR{255, 255, 255};
constexpr Color FULL_COLOR{255, 252, 0};
constexpr double OUTLINE_WIDTH = 2;
// Above it, changes of at most ROLL_SMALLEST are shown at once: the short form would not show them.
constexpr double ROLL_ALWAYS_BELOW = 10000;
constexpr double ROLL_SMALLEST = 100;

}  // namespace

HomeResLoadingBarAgent& HomeResLoadingBarAgent::create(LoadingBar& bar, Text& text) {
  // This component goes on the same bar, and setPercent looks it up there to pass the percentage
  // on.
  LoadingBarAgentEx::create(bar, LIGHT);
  return bar.addComponent<HomeResLoadingBarAgent>(bar, text);
}

HomeResLoadingBarAgent::HomeResLoadingBarAgent(LoadingBar& bar, Text& text) : bar_(bar), text_(text) {}

void HomeResLoadingBarAgent::setValue(double value, double capacity, std::optional<double> start) {
  // Stored before anything is shown, since show measures each step against it.
  capacity_ = capacity;
  if (!cur_value_ && start) cur_value_ = static_cast<int>(std::floor(*start));
  // The first value with no start is shown at once. From 9000 even a change of 1 rolls; from 12000
  // a change of 80 jumps and one of 150 rolls.
  const bool rolls = cur_value_ && *cur_value_ != value &&
                     (*cur_value_ < ROLL_ALWAYS_BELOW || std::abs(value - *cur_value_) > ROLL_SMALLEST);
  if (!rolls) {
    // Ends a roll still running on the label, which would otherwise write over the value.
    text_.unscheduleUpdate();
    show(value);
    return;
  }
  double step = (value - *cur_value_) / ROLL_FRAMES;
  // A gain of 900 moves by 10 a step for 90 steps. A gain of 90 would move by 1, so it is raised
  // to 3 and takes 30; copysign keeps a loss going down.
  if (std::abs(step) < LEAST_STEP) step = std::copysign(LEAST_STEP, step);
  utils::makeUpdateScrollText(text_, {.from = static_cast<double>(*cur_value_),
                                      .to = value,
                                      .format = [](double shown) { return utils::numberConversion(std::floor(shown)); },
                                      .step = step,
                                      .on_step = [this](double shown) { show(std::floor(shown)); }});
  // Draws the starting number against the new capacity before the first step.
  show(*cur_value_);
}

void HomeResLoadingBarAgent::show(double value) {
  cur_value_ = static_cast<int>(std::floor(value));
  text_.setText(utils::numberConversion(*cur_value_));
  // 750 of 1000 gives 75, and 1500 of 1000 stops at 100. The test keeps a capacity of 0 out of the
  // division.
  setPercent(capacity_ > 0 ? std::min(value / capacity_ * 100, 100.0) : 0);
}

void HomeResLoadingBarAgent::setPercent(double percent) {
  if (auto* agent = bar_.component<LoadingBarAgentEx>()) {
    agent->setPercent(percent);
  } else {
    bar_.setPercent(percent);
  }
  // The label is restyled only when fullness changes, not at each step of a roll. Until the bar is
  // first full, the label keeps the look it came with.
  if (percent >= 100 && !cur_full_) {
    cur_full_ = true;
    text_.setTextColor(FULL_COLOR);
    text_.setOutline(OUTLINE_WIDTH, OUTLINE);
  } else if (percent < 100 && cur_full_) {
    cur_full_ = false;
    text_.setTextColor(UNFULL_COLOR);
    text_.setOutline(OUTLINE_WIDTH, OUTLINE);
  }
}

void HomeResLoadingBarAgent::showHolding(int item_id) {
  PlayerProxy& player = retrievePlayerProxy();
  // The former amount is fetched each time, but setValue uses it only while nothing has been
  // shown.
  const std::optional<int> before = player.playerOldResAndRemove(item_id);
  setValue(player.numberByItemID(item_id), retrieveBuildingProxy().numberResCapacityByItemID(item_id),
           before ? std::optional<double>(*before) : std::nullopt);
}

void HomeResLoadingBarAgent::playFullAnim() {
  if (playing_) return;
  // Made at the first use, then hidden and shown again rather than rebuilt.
  if (!full_timeline_) full_timeline_ = &TimelineNode::create(bar_, bar_.center(), FULL_ANIM_RESOURCE);
  full_timeline_->setVisible(true);
  full_timeline_->play("action", true);
  playing_ = true;
}

void HomeResLoadingBarAgent::stopFullAnim() {
  // playing_ is set only after the timeline exists, so past this test full_timeline_ is not null.
  if (!playing_) return;
  full_timeline_->stop();
  full_timeline_->setVisible(false);
  playing_ = false;
}

}  // namespace tarvo
