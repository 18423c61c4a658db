/*
 * Picks a random background and tip on entering and again at a fixed interval, and keeps the light
 * at the head of the bar's filled part as progress is reported.
 */
#include "ui/loading_screen_base.h"

#include "base/random.h"
#include "config/client_localize.h"
#include "config/config_reader.h"
#include "config/tables/loading_text_config.h"

namespace tarvo {
namespace {

constexpr int BG_RESOURCE_MAX_INDEX = 5;
constexpr double SCENERY_SECONDS = 10;
constexpr double LIGHT_FROM_PERCENT = 3;

}  // namespace

void LoadingScreenBase::onEnter() {
  ViewBase::onEnter();
  changeScenery();
  every(SCENERY_SECONDS, [this] { changeScenery(); });
}

void LoadingScreenBase::changeScenery() {
  background_->setImage(fmt::format("UI_res0/jpg/loading_{}.jpg", randomInt(1, BG_RESOURCE_MAX_INDEX)));
  // At least 1, so that the range for randomInt is not reversed when the table has no rows. If no
  // tip is found, the prefix stands alone.
  const int tip_count = std::max(configReader().rowNumber(LOADING_TEXT_CONFIG), 1);
  const auto* tip = configReader().read(LOADING_TEXT_CONFIG, randomInt(1, tip_count));
  tips_->setText(tr("LOADING_SMALL_TIPS") + (tip ? tip->tips : ""));
}

void LoadingScreenBase::updateProgress(double percent) {
  bar_->setPercent(percent);
  light_->setVisible(percent >= LIGHT_FROM_PERCENT && percent < 100);
  // Placed after setPercent, since the filled box depends on the new percentage.
  light_->setPosition(bar_->filledBox().right(), bar_->height() / 2);
}

}  // namespace tarvo
