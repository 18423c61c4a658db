// The pub's scene.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/widgets/text.h"
#include "frame/feature_registry.h"
#include "models/pub/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace pub {
void registerViews(ViewRegistry& views);
}
namespace {

class PubScreen : public test::PlayerTest {
 protected:
  PubScreen() {
    director().runScene(makeNode());
    featureRegistry().listBuilt("pub");
    pub::registerViews(viewRegistry());
  }
};

// The gold stands over its bar in the outlined lettering of the town's gauges: plain grey figures washed out on
// the bar's bright fill.
TEST_F(PubScreen, TheGoldIsOutlinedOverItsBar) {
  const std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(PUB_SCENE.path);
  ASSERT_TRUE(screen);
  screen->startWith(std::any{});
  director().advance(0.5);
  const Text& gold = screen->get<Text>("Text_PlayerGold");
  EXPECT_FALSE(gold.text().empty());
  EXPECT_GE(gold.style().outline, 2);
}

}  // namespace
}  // namespace tarvo
