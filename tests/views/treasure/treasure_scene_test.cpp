// The treasure hub's wheel.
#include "engine/director.h"
#include "engine/layout/layout.h"
#include "models/clock/msg_server_proxy.h"
#include "models/treasure/routes.h"
#include "models/treasure/treasure_proxy.h"
#include "tests/support/models/player_fixture.h"
#include "ui/lists/list_elements.h"
#include "ui/view_registry.h"
#include "views/treasure/treasure_cells.h"

namespace tarvo {
namespace {

using TreasureSceneTest = test::PlayerTest;

// A treasure not yet activated is grey at its icon and its quality ring, beside its lock; its selection ring is not.
TEST_F(TreasureSceneTest, ALockedTreasureIsGreyAtItsIconAndQualityRing) {
  grant("level 20");
  retrieveMsgServerProxy().reqServerTime();
  retrieveTreasureProxy().tryFetchTreasureData();
  settle();
  director().runScene(makeNode());
  registerListElements(layouts());
  treasure::registerTreasureScene(viewRegistry());
  treasure::registerTreasurePanels(viewRegistry());
  const std::shared_ptr<ViewBase> scene = viewRegistry().newUIView(TREASURE_SCENE.path);
  scene->startWith(std::any{});
  director().advance(1.0 / 60);
  const Node* cell = scene->find("Sprite_lock")->parent();
  ASSERT_TRUE(cell->find("Sprite_lock")->isVisible());
  EXPECT_EQ(cell->find("Sprite_icon")->shader(), Shader::GRAY);
  EXPECT_EQ(cell->find("Sprite_quality")->shader(), Shader::GRAY);
  EXPECT_EQ(cell->find("Sprite_ring")->shader(), Shader::PLAIN);
}

}  // namespace
}  // namespace tarvo
