// The starter map's road and points in a window wider than the one they were drawn for.
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "models/guide/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"

namespace tarvo {
namespace starter_map {
void registerViews(ViewRegistry& views);
}
namespace {

class MapScene : public test::PlayerTest {};

// A wide window adds grass on both sides: the points stand in its middle, not crowded to the left.
TEST_F(MapScene, ThePointsStandInTheMiddleOfAWideWindow) {
  director().setDesignResolution({1200, 720}, [](Size frame) {
    return frame.width / frame.height > 1.67 ? FitPolicy::FIXED_WIDTH : FitPolicy::FIXED_HEIGHT;
  });
  starter_map::registerViews(viewRegistry());
  for (const Size frame : {Size{1350, 560}, Size{1920, 1080}, Size{960, 640}}) {
    director().setFrameSize(frame);
    director().runScene(makeNode());
    std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(NEWBIE_MAP_SCENE.path);
    scene->startWith(std::any{});
    runningScene().addChild(scene);
    director().advance(0.1);
    double left = director().visibleSize().width;
    double right = 0;
    for (int id = 1; id <= 10; ++id) {
      const double x = scene->get(fmt::format("Node_point_{}", id)).worldBox().x;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    EXPECT_NEAR((left + right) / 2, director().visibleSize().width / 2, director().visibleSize().width * 0.05)
        << frame.width << "x" << frame.height;
  }
}

// Each count follows its label with no gap: the label's own words end in the space before the count.
TEST_F(MapScene, EachCountFollowsItsLabelWithoutAGap) {
  starter_map::registerViews(viewRegistry());
  director().runScene(makeNode());
  std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(NEWBIE_MAP_SCENE.path);
  scene->startWith(std::any{});
  runningScene().addChild(scene);
  director().advance(0.1);
  for (const char* line : {"1", "2"}) {
    const Text& label = scene->get<Text>(fmt::format("Label_target{}", line));
    const Rect count = scene->get(fmt::format("Text_target{}", line)).worldBox();
    EXPECT_TRUE(label.text().ends_with(' ')) << label.text();
    EXPECT_NEAR(label.worldBox().right(), count.x, 0.5) << line;
  }
}

}  // namespace
}  // namespace tarvo
