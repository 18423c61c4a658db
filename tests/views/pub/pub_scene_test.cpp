// The pub's scene.
#include <gtest/gtest.h>

#include "models/pub/routes.h"
#include "tests/support/views/feature_screen.h"

namespace tarvo {
namespace pub {
void registerViews(ViewRegistry& views);
}
namespace {

class PubScreen : public test::FeatureScreenTest {
 protected:
  PubScreen() : FeatureScreenTest("pub", pub::registerViews) {}
};

// The gold stands over its bar in the outlined lettering of the town's gauges: plain grey figures washed out on
// the bar's bright fill.
TEST_F(PubScreen, TheGoldIsOutlinedOverItsBar) {
  const std::shared_ptr<ViewBase> screen = openScreen(PUB_SCENE.path);
  ASSERT_TRUE(screen);
  expectOutlinedFigures(*screen, "Text_PlayerGold");
}

}  // namespace
}  // namespace tarvo
