// The hero souls' screen and the soul stones left today.
#include <gtest/gtest.h>

#include "models/hero_soul/routes.h"
#include "tests/support/views/feature_screen.h"

namespace tarvo {
namespace hero_soul {
void registerViews(ViewRegistry& views);
}
namespace {

class HeroSoulScreen : public test::FeatureScreenTest {
 protected:
  HeroSoulScreen() : FeatureScreenTest("hero_soul", hero_soul::registerViews) {}
};

// The stones left stand over their gauge in the lettering of the town's gauges, outlined, where the gauge's bright
// head at half full washed out plain grey figures.
TEST_F(HeroSoulScreen, TheStonesLeftAreOutlinedOverTheirGauge) {
  const std::shared_ptr<ViewBase> screen = openScreen(HERO_SOUL_LAYER.path);
  ASSERT_TRUE(screen);
  expectOutlinedFigures(*screen, "Text_times");
}

}  // namespace
}  // namespace tarvo
