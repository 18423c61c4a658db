// The altar and the training ground on the narrowest window, which shows 1080 of the design's 1200 points across, and
// on the flattest.
#include "engine/director.h"
#include "engine/widgets/scroll_view.h"
#include "models/building/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/building/building_cell.h"
#include "views/building/building_views.h"

namespace tarvo {
namespace {

class NarrowWindowTest : public test::PlayerTest {
 protected:
  NarrowWindowTest() {
    director().runScene(makeNode());
    building::registerInfoLayers(viewRegistry());
    building::registerTrainLayers(viewRegistry());
    building::registerMagicLayers(viewRegistry());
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

// The altar's level stands under all that its picture draws, the ring of its crystals' effect as well, at the
// flattest window and the narrowest, where it stood over the ring's lower edge.
TEST_F(NarrowWindowTest, TheAltarsLevelStandsUnderItsRing) {
  director().setDesignResolution({1200, 720}, fitPolicyFor);
  for (const Size window : {Size{1350, 560}, Size{960, 640}}) {
    SCOPED_TRACE(window.width);
    director().setFrameSize(window);
    const std::shared_ptr<ViewBase> altar = viewRegistry().newUIView(BUILDING_ALTAR_LAYER.path);
    altar->startWith(std::any{});
    director().advance(2);
    double lowest = altar->get("Sprite_building").worldBox().y;
    altar->get("Sprite_building").forEachNode([&lowest](Node& node) {
      if (node.isVisible() && !node.worldBox().empty()) lowest = std::min(lowest, node.worldBox().y);
    });
    EXPECT_LT(altar->get("Text_level").worldBox().top(), lowest);
    altar->removeFromParent();
    director().advance(0.1);
  }
}

// The bar over each group of spells that a higher level opens spans the college's list, on a window wider than the
// design as on the narrowest, where it kept the layout's 800 points: short of a wide list, cut by a narrow one.
TEST_F(NarrowWindowTest, TheMagicCollegesLockBarsSpanItsList) {
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  for (const Size window : {Size{2000, 1000}, Size{960, 640}}) {
    SCOPED_TRACE(window.width);
    director().setFrameSize(window);
    const std::shared_ptr<ViewBase> college = viewRegistry().newUIView(BUILDING_MAGIC_LAYER.path);
    college->startWith(std::any{});
    director().advance(1);
    const auto& list = college->get<ScrollView>("ScrollView");
    int bars = 0;
    for (const NodePtr& child : list.content().children()) {
      const auto* row = dynamic_cast<const building::MagicLockRow*>(child.get());
      if (!row) continue;
      ++bars;
      EXPECT_NEAR(row->find("Image_bg")->worldBox().width, list.worldBox().width, 1);
    }
    EXPECT_GT(bars, 0) << "a new college keeps spells locked";
    college->removeFromParent();
    director().advance(0.1);
  }
}

}  // namespace
}  // namespace tarvo
