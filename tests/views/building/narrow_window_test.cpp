// The altar and the training ground on the narrowest window, which shows 1080 of the design's 1200 points across.
#include "engine/director.h"
#include "models/building/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/building/building_views.h"

namespace tarvo {
namespace {

class NarrowWindowTest : public test::PlayerTest {
 protected:
  NarrowWindowTest() {
    director().runScene(makeNode());
    building::registerInfoLayers(viewRegistry());
    building::registerTrainLayers(viewRegistry());
  }

  ~NarrowWindowTest() override { director().setFrameSize({1200, 720}); }
};

// Their content gives up width to stand clear of both sides, as the magic college's does, where the list's frame ran
// to the window's edge and its right-hand cells against it.
TEST_F(NarrowWindowTest, TheContentKeepsAMarginFromBothSides) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  director().setFrameSize({960, 640});
  for (const Route<>* route : {&BUILDING_ALTAR_LAYER, &BUILDING_TRAIN_LAYER}) {
    SCOPED_TRACE(route->path);
    const std::shared_ptr<ViewBase> screen = viewRegistry().newUIView(route->path);
    screen->startWith(std::any{});
    director().advance(1);
    const Rect content = screen->get("Panel_content").worldBox();
    EXPECT_GE(content.x, 20 - 1e-6);
    EXPECT_LE(content.right(), director().visibleSize().width - 20 + 1e-6);
    screen->removeFromParent();
    director().advance(0.1);
  }
}

}  // namespace
}  // namespace tarvo
