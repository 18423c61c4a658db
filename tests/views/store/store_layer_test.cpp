// The store's layer.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/store/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace store {
void registerViews(ViewRegistry& views);
}
namespace {

class StoreScreen : public test::PlayerTest {
 protected:
  StoreScreen() {
    director().runScene(makeNode());
    featureRegistry().listBuilt("store");
    store::registerViews(viewRegistry());
  }
};

// The VIP experience stands over its bar in the outlined lettering of the town's gauges: plain grey figures washed
// out on the bar's bright fill.
TEST_F(StoreScreen, TheVipExperienceIsOutlinedOverItsBar) {
  const std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(STORE_LAYER.path);
  ASSERT_TRUE(screen);
  screen->startWith(std::any{StoreArgs{}});
  director().advance(0.5);
  const Text& experience = screen->get<Text>("Text_exp_progress");
  EXPECT_FALSE(experience.text().empty());
  EXPECT_GE(experience.style().outline, 2);
}

}  // namespace
}  // namespace tarvo
