// The full-screen displays of a lord.
#include "engine/director.h"
#include "engine/input.h"
#include "models/deck/deck_proxy.h"
#include "models/deck/display_routes.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/laird/laird_views.h"

namespace tarvo::laird {
namespace {

// Starts an empty scene and registers the display layers first, so that a test can create one by
// its path.
class LairdDisplayTest : public test::PlayerTest {
 protected:
  LairdDisplayTest() {
    director().runScene(makeNode());
    registerDisplayLayers(viewRegistry());
  }

  // Two fingers lifted in one frame, one from the confirm button and one from the background: both close the layer.
  static void tapTwice(const Node& layer) {
    // Both points are worked out before any touch, because the first lift already closes the
    // layer.
    const Vec2 button = layer.find("Button_confirm")->worldBox().center();
    const Vec2 background = layer.find("UI_Layer")->worldBox().origin() + Vec2{20, 20};
    // Both fingers are down before either lifts, and the ids 1 and 2 keep their touches apart.
    input().touch(TouchPhase::BEGAN, button, 1);
    input().touch(TouchPhase::BEGAN, background, 2);
    input().touch(TouchPhase::ENDED, button, 1);
    input().touch(TouchPhase::ENDED, background, 2);
  }
};

TEST_F(LairdDisplayTest, TwoTapsInOneFrameCloseOnce) {
  // Shared by both layers and not reset: 1 after the first, 2 after the second, so a late repeat
  // from the first would end in 3.
  int closed = 0;
  // Both callbacks are bound to this owner, which is declared ahead of the layers and so destroyed
  // after them.
  const Owner owner;
  const std::shared_ptr<ViewBase> gained = viewRegistry().newUIView(NEW_LAIRD_DISPLAY_LAYER.path);
  gained->startWith(
      NewCardArgs{.unit = DeckProxy::makeUnitDataByID(515), .callback = {owner, [&closed] { ++closed; }}});
  director().advance(1.0 / 60);
  tapTwice(*gained);
  EXPECT_EQ(closed, 1);
  director().advance(1.0 / 60);

  const std::shared_ptr<ViewBase> shown = viewRegistry().newUIView(LAIRD_DISPLAY_LAYER.path);
  shown->startWith(LairdDisplayArgs{.laird_id = 514, .callback = {owner, [&closed] { ++closed; }}});
  director().advance(1.0 / 60);
  tapTwice(*shown);
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace tarvo::laird
