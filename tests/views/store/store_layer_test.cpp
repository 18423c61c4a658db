// The store's layer.
#include <gtest/gtest.h>

#include "models/store/routes.h"
#include "tests/support/views/feature_screen.h"

namespace tarvo {
namespace store {
void registerViews(ViewRegistry& views);
}
namespace {

class StoreScreen : public test::FeatureScreenTest {
 protected:
  StoreScreen() : FeatureScreenTest("store", store::registerViews) {}
};

// The VIP experience stands over its bar in the outlined lettering of the town's gauges: plain grey figures washed
// out on the bar's bright fill.
TEST_F(StoreScreen, TheVipExperienceIsOutlinedOverItsBar) {
  const std::shared_ptr<ViewBase> screen = openScreen(STORE_LAYER.path, StoreArgs{});
  ASSERT_TRUE(screen);
  expectOutlinedFigures(*screen, "Text_exp_progress");
}

}  // namespace
}  // namespace tarvo
