// The hero souls' screen and the soul stones left today.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/hero_soul/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace hero_soul {
void registerViews(ViewRegistry& views);
}
namespace {

class HeroSoulScreen : public test::PlayerTest {
 protected:
  HeroSoulScreen() {
    director().runScene(makeNode());
    featureRegistry().listBuilt("hero_soul");
    hero_soul::registerViews(viewRegistry());
  }
};

// The stones left stand over their gauge in the lettering of the town's gauges, outlined, where the gauge's bright
// head at half full washed out plain grey figures.
TEST_F(HeroSoulScreen, TheStonesLeftAreOutlinedOverTheirGauge) {
  const std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(HERO_SOUL_LAYER.path);
  ASSERT_TRUE(screen);
  screen->startWith(std::any{});
  director().advance(0.5);
  const Text& stones = screen->get<Text>("Text_times");
  EXPECT_FALSE(stones.text().empty());
  EXPECT_GE(stones.style().outline, 2);
}

}  // namespace
}  // namespace tarvo
