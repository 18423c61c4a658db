// The screens after a best of three.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "models/master_arena/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_base.h"
#include "ui/view_registry.h"
#include "views/master_arena/ma_views.h"

namespace tarvo::master_arena {
namespace {

class ResultTest : public test::PlayerTest {
 protected:
  ResultTest() {
    director().runScene(root_);
    registerMAResults(viewRegistry());
  }

  NodePtr root_ = makeNode();
};

// The victory's box holds its three rows, the coins' last, with the room under them that it keeps above them, where
// the coins' row sat on the box's bottom edge.
TEST_F(ResultTest, TheVictorysRowsStandWithinItsBoxWithRoomBelowThem) {
  openView(MA_FIGHT_WIN_LAYER, MAResultArgs{.oldrank = 201, .rank = 150, .oldgrank = 1201, .grank = 1150, .honor = 40});
  auto* layer = root_->find<ViewBase>(MA_FIGHT_WIN_LAYER.path);
  ASSERT_TRUE(layer);
  director().advance(3);
  const Rect box = layer->get("Panel_Sum").worldBox();
  const Rect coins = layer->get("Text_award").parent()->worldBox();
  const Rect heading = layer->get("Panel_Sum").children().front()->worldBox();
  EXPECT_GE(coins.y - box.y, 0.8 * (box.top() - heading.top()))
      << "the coins' row lies " << coins.y - box.y << " above the box's bottom";
}

}  // namespace
}  // namespace tarvo::master_arena
