// The PvE hub's sky drifts sideways for ever, one picture's width at a time; its cards keep their size on any window.
#include "engine/director.h"
#include "engine/widgets/image.h"
#include "engine/widgets/table_view.h"
#include "models/home/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/guide/guide_hooks.h"
#include "ui/home/currency_strip.h"
#include "ui/view_registry.h"
#include "views/home/home_views.h"

namespace tarvo::home {
namespace {

class PortalSky : public test::PlayerTest {
 protected:
  PortalSky() {
    director().runScene(makeNode());
    viewRegistry().addElement<CurrencyStrip>("CurrencyStrip");
    registerPortalLayer(viewRegistry());
  }
};

TEST_F(PortalSky, DriftsTwelvePicturePixelsASecondAndStartsAgain) {
  const std::shared_ptr<ViewBase> hub = viewRegistry().newUIView(PORTAL_LAYER.path);
  hub->startWith(std::any{});
  director().advance(0.1);
  const Image& sky = hub->get<Image>("Spr_Bg1");
  const double start = sky.position().x;
  director().advance(1);
  EXPECT_NEAR(start - sky.position().x, 12 * 1.5, 0.5) << "a second later, drawn at 1.5";
  const double tile = sky.picture().size.width;
  director().advance(tile / 12);
  EXPECT_NEAR(sky.position().x, start - 12 * 1.5, 0.5) << "a picture's width further it starts again";
}

// A window too narrow for a whole number of cards cuts the last one at its edge and scrolls to it, the cards at their
// size; the guide's card is found by the same width.
TEST_F(PortalSky, CardsKeepTheirSizeAndTheStripScrollsToTheLast) {
  // As the game fits a narrow window: laid out at the design's height, its width 1080.
  director().setDesignResolution({1200, 720}, [](Size) { return FitPolicy::FIXED_HEIGHT; });
  director().setFrameSize({960, 640});
  const std::shared_ptr<ViewBase> hub = viewRegistry().newUIView(PORTAL_LAYER.path);
  hub->startWith(std::any{});
  director().advance(0.1);
  auto& table = hub->get<TableView>("Panel_Content");
  ASSERT_GT(table.maxScroll().x, 0);
  auto* guide = dynamic_cast<GuideHooks*>(hub.get());
  ASSERT_NE(guide, nullptr);
  const Node* last = guide->findsys(6);
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(table.scroll().x, table.maxScroll().x);
  const double hub_scale = hub->worldBox().height / hub->height();
  EXPECT_NEAR(last->worldBox().width / hub_scale, 333, 0.01);
  EXPECT_NEAR(last->worldBox().height / hub_scale, 570, 0.01);
}

}  // namespace
}  // namespace tarvo::home
