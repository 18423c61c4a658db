// The treasure draw scene's reveal of what a draw gave.
#include "base/log.h"
#include "base/resources.h"
#include "engine/director.h"
#include "models/bag/routes.h"
#include "models/treasure/notifications.h"
#include "models/treasure/routes.h"
#include "tests/support/base/temp_folder.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

using TreasureDrawSceneTest = test::PlayerTest;

// A reveal whose layout has no animation would hold the cover up for ever; the draw's items show at once instead.
TEST_F(TreasureDrawSceneTest, ARevealThatCannotPlayShowsTheItemsAtOnce) {
  const test::TempFolder patched;
  patched.write("UI_csd0/Effect/UItexiao/xxchouka/daiji_c_0.xml", "<Node/>");
  resources().addRootInFront(patched.path());
  director().runScene(makeNode());
  treasure::registerDrawScene(viewRegistry());
  login();
  const std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(TREASURE_DRAW_SCENE.path);
  scene->startWith(std::any{});
  director().advance(FRAME);
  const LogCapture log;
  for (int draw = 1; draw <= 2; ++draw) {
    sendNotification(NOTI_TREASURE_DRAW, ItemList{BagItemVO(1, 10)});
    director().advance(FRAME);
    EXPECT_EQ(openedWith(GAIN_ITEM_LAYER).size(), static_cast<std::size_t>(draw));
    EXPECT_FALSE(scene->get("Panel_draw_anim").isVisible());
  }
  EXPECT_TRUE(log.contains("has no animation"));
}

}  // namespace
}  // namespace tarvo
