// A place of the combat-power ranking: the holder's head shows in the frame they chose, clear of their name.
#include <gmock/gmock.h>

#include "config/head_info.h"
#include "engine/director.h"
#include "engine/widgets/image.h"
#include "tests/support/models/player_fixture.h"
#include "views/ce_rank/ce_cells.h"

namespace tarvo {
namespace {

using CERankCellTest = test::PlayerTest;

TEST_F(CERankCellTest, AHeldPlaceShowsTheHoldersFrameBesideTheirName) {
  director().runScene(makeNode());
  auto cell = makeNode<ce_rank::CERankCell>();
  runningScene().addChild(cell);
  cell->setData({.uid = 42, .rank = 4, .name = "Brannoch", .image = utils::makePlayerHeadInfo(3, 1004)});
  director().advance(0);

  auto& frame = cell->get<Image>("Sprite_headframe");
  ASSERT_TRUE(frame.isVisible());
  // Only part of the picture's name is matched, so the check holds for any frame picture with that
  // part in its name.
  EXPECT_THAT(frame.imagePath(), testing::HasSubstr("zs_frame"));
  const Rect head = frame.worldBox();
  const Rect name = cell->get("Text_name").worldBox();
  // The name must begin to the right of the frame's right edge: a frame at 10 and 60 wide needs a
  // name beyond 70.
  EXPECT_GT(name.x, head.x + head.width);
}

// A vacant place is still filled through setData, which swaps the known panel for the unknown one.
TEST_F(CERankCellTest, AVacantPlaceShowsNoHead) {
  director().runScene(makeNode());
  auto cell = makeNode<ce_rank::CERankCell>();
  runningScene().addChild(cell);
  cell->setData(CERankDataVO::vacant(2));
  director().advance(0);
  EXPECT_FALSE(cell->get("Panel_known").isVisible());
  EXPECT_TRUE(cell->get("Panel_unknown").isVisible());
}

}  // namespace
}  // namespace tarvo
