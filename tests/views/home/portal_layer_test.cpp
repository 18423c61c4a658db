// The PvE hub's sky drifts sideways for ever, one picture's width at a time.
#include "engine/director.h"
#include "engine/widgets/image.h"
#include "models/home/routes.h"
#include "tests/support/models/player_fixture.h"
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

}  // namespace
}  // namespace tarvo::home
