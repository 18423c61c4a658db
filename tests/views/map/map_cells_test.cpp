// A point cell of the world map: the gem of a diamond mine, drawn however often the cell is, and the holder's server.
#include "views/map/map_cells.h"

#include <gmock/gmock.h>

#include "config/constants.h"
#include "config/economy_codes.h"
#include "engine/director.h"
#include "engine/widgets/text.h"
#include "tests/support/models/player_fixture.h"

namespace tarvo {
namespace {

class PointCell : public test::PlayerTest {
 protected:
  PointCell() { director().runScene(makeNode()); }
  static int gems(map::BigMapCell& cell) {
    int count = 0;
    for (const NodePtr& child : cell.get("Panel_Icon").children()) count += child->name() == map::BigMapCell::GEM_NAME;
    return count;
  }
};

TEST_F(PointCell, ADiamondMineKeepsOneGemInPlaceOfItsIconAndLosesItAsAnotherKind) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  BigMapDataVO mine{.id = 7, .point_type = POINT_TYPE_DIAMOND_1, .opened = true, .name = "Glitter Pit"};
  cell->setData(mine);
  cell->setData(mine);
  EXPECT_EQ(gems(*cell), 1);
  EXPECT_FALSE(cell->get("Sprite_Type").isVisible());

  mine.point_type = POINT_TYPE_WOOD_1;
  cell->setData(mine);
  EXPECT_EQ(gems(*cell), 0);
  EXPECT_TRUE(cell->get("Sprite_Type").isVisible());
}

TEST_F(PointCell, AHolderFromAnotherServerIsNamedWithIt) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  cell->setData({.id = 5, .point_type = POINT_TYPE_ENEMY, .opened = true, .name = "Edda", .server_id = 1});
  EXPECT_EQ(cell->get<Text>("Text_Name").text(), "Edda.S1");
  cell->setData({.id = 5, .point_type = POINT_TYPE_ENEMY, .opened = true, .name = "Edda", .server_id = 0});
  EXPECT_EQ(cell->get<Text>("Text_Name").text(), "Edda");
}

// A castle's level stands without its plate, a holding's on it; the name's plate is as wide as the name.
TEST_F(PointCell, ACastleShowsItsLevelBarAndTheNamePlateFitsTheName) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  cell->setData({.id = 5, .point_type = POINT_TYPE_ENEMY, .opened = true, .name = "Edda", .level = 9});
  EXPECT_FALSE(cell->get("Sprite_LevelBg").isVisible());
  EXPECT_TRUE(cell->get("Text_Level").isVisible());
  const double short_plate = cell->get("Image_Name").width();
  EXPECT_DOUBLE_EQ(short_plate, cell->get("Text_Name").boundingBox().width + 15);
  cell->setData({.id = 6, .point_type = POINT_TYPE_WOOD_1, .opened = true, .name = "Eddas Long Lumber Camp"});
  EXPECT_TRUE(cell->get("Sprite_LevelBg").isVisible());
  EXPECT_GT(cell->get("Image_Name").width(), short_plate);
}

// A holder's head below a thousand has no frame of its own and wears the default one; a holding's resource none.
TEST_F(PointCell, AHeadWithoutAFrameOfItsOwnWearsTheDefaultOne) {
  auto cell = makeView<map::BigMapCell>({});
  runningScene().addChild(cell);
  cell->setData({.id = 1, .point_type = POINT_TYPE_OUR, .opened = true, .name = "Home", .head = 5});
  EXPECT_TRUE(cell->get("Sprite_IconFrame").isVisible());
  cell->setData({.id = 6,
                 .point_type = POINT_TYPE_WOOD_1,
                 .opened = true,
                 .name = "Camp",
                 .head = 5,
                 .grow_award = ItemList{BagItemVO(ITEM_ID_WOOD, 12)}});
  EXPECT_FALSE(cell->get("Sprite_IconFrame").isVisible());
}

}  // namespace
}  // namespace tarvo
