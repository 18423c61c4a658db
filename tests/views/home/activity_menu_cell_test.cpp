// The town's activity buttons: a button wears its frame in every look at the frame's own size, and the seven-day
// button counts down to its day or glows once its gift can be claimed; the menu lays its entries out in rows.
#include "views/home/activity_menu_cell.h"
#include "engine/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "frame/facade.h"
#include "models/home/notifications.h"
#include "tests/support/engine/stage.h"

namespace tarvo::home {
namespace {

class ActivityMenuCell : public test::StageTest, public Owner {};

TEST_F(ActivityMenuCell, AButtonWearsItsFrameInEveryLookAtItsSizeAndHidesWithoutOne) {
  writePicture("s_activity_menu_id99.png", Bitmap(50, 40));
  auto& cell = scene().add<HomeActivityMenuCell>();
  auto& button = cell.get<Button>("Button_home_activity");
  cell.updateCell("s_activity_menu_id99.png");
  EXPECT_TRUE(button.isVisible());
  EXPECT_EQ(button.images().pressed, "s_activity_menu_id99.png");
  EXPECT_EQ(button.images().disabled, "s_activity_menu_id99.png");
  EXPECT_EQ(button.size(), (Size{50, 40}));

  cell.updateCell("s_activity_menu_id98.png");
  EXPECT_FALSE(button.isVisible()) << "a frame that is not there shows no empty button";
}

TEST_F(ActivityMenuCell, TheSevenDayButtonCountsDownToItsDayOrGlowsOnceItsGiftIsDue) {
  int rebuilt = 0;
  Mediator town("town");
  town.on(NOTI_HOME_BTN_UPDATE, [&rebuilt] { ++rebuilt; });
  facade().registerMediator(town);

  auto& cell = scene().add<HomeActivitySDHeroMenuCell>();
  const auto& countdown = cell.get<Text>("Text_des_1");
  cell.setInfo(7, false, 3725);
  EXPECT_EQ(countdown.text(), "01:02:05");
  EXPECT_TRUE(countdown.isVisible());
  EXPECT_FALSE(cell.get("Text_des_2").isVisible());
  EXPECT_FALSE(cell.getElementNode("menu_lt_effect"));
  for (int second = 0; second < 3726; ++second) director().advance(1);
  EXPECT_EQ(rebuilt, 1) << "the town rebuilds its buttons once the day begins";

  cell.setInfo(7, true, 0);
  EXPECT_FALSE(countdown.isVisible());
  EXPECT_TRUE(cell.get("Text_des_2").isVisible());
  // Its row runs over the buildings behind the road: it names the gift, where "Collect" read as a building's word.
  EXPECT_EQ(cell.get<Text>("Text_des_2").text(), "Login gift");
  EXPECT_TRUE(cell.getElementNode("menu_lt_effect"));
  facade().removeMediator(town);
}

// Thirteen entries make rows of four, four and five, each right to left from x 312 with 20 between an entry and the
// next, whatever each entry's width, scale and anchor.
TEST_F(ActivityMenuCell, TheMenuLaysFourEntriesARowAndTheRestInTheThird) {
  std::vector<Node*> entries;
  for (int index = 0; index < 13; ++index) {
    Node& entry = scene().add<Node>();
    entry.setSize({index % 2 == 0 ? 60.0 : 80.0, 70});
    entry.setAnchor(index == 1 ? Vec2{0, 0.5} : Vec2{0.5, 0.5});
    if (index == 6) entry.setScale(0.5);
    entries.push_back(&entry);
  }
  layoutActivityRows(entries);
  const std::size_t rows[][2] = {{0, 4}, {4, 8}, {8, 13}};
  const double heights[] = {120.92, 45, -30.92};
  for (std::size_t row = 0; row < 3; ++row) {
    double right = 312;
    for (std::size_t index = rows[row][0]; index < rows[row][1]; ++index) {
      const Rect box = entries[index]->boundingBox();
      EXPECT_NEAR(box.right(), right, 1e-9) << "entry " << index + 1;
      EXPECT_NEAR(entries[index]->position().y, heights[row], 1e-9) << "entry " << index + 1;
      right = box.x - 20;
    }
  }
}

}  // namespace
}  // namespace tarvo::home
