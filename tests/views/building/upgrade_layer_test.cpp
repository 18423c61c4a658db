// The upgrade dialog of a town building: what it shows at the top level and what the next level opens.
#include <gmock/gmock.h>

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/game_codes.h"
#include "config/tables/magic_data_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/text.h"
#include "models/building/building_proxy.h"
#include "models/building/routes.h"
#include "models/deck/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/building/building_views.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

class UpgradeLayerTest : public test::PlayerTest {
 protected:
  UpgradeLayerTest() {
    director().runScene(makeNode());
    building::registerUpgradeLayers(viewRegistry());
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }

  // The building's id goes in as the screen's argument, and the half second lets the dialog open
  // before it is read or tapped.
  Node& open(int building_id) {
    view_ = viewRegistry().newUIView(BUILDING_UPGRADE_LAYER.path);
    view_->startWith(std::any{BuildingArgs{building_id}});
    pass(0.5);
    return *view_;
  }

  std::shared_ptr<ViewBase> view_;
};

TEST_F(UpgradeLayerTest, AtTheTopLevelEachValueRisesByNothingAndTheRequirementStands) {
  grant(fmt::format("building {} 5", BUILDING_ALTAR_ID));
  login();
  // Level 5 must be the top one, which shows in there being no effect for a next level. Should the
  // table gain a sixth level, the test stops here instead of failing on the values.
  ASSERT_FALSE(retrieveBuildingProxy().dataBuildingByID(BUILDING_ALTAR_ID)->effectByNextLevel());
  Node& layer = open(BUILDING_ALTAR_ID);
  std::vector<std::string> added;
  layer.forEachNode([&](Node& node) {
    if (node.name() == "Text_value_add" && node.isShown()) added.push_back(dynamic_cast<Text&>(node).text());
  });
  EXPECT_THAT(added, testing::Each(std::string("+0")));
  // Each() also matches an empty list, so this makes sure that at least one value was shown.
  EXPECT_FALSE(added.empty());
  EXPECT_TRUE(layer.find("Panel_notup")->isVisible());
  EXPECT_FALSE(layer.find("Button_upgrade")->isVisible());
}

TEST_F(UpgradeLayerTest, ThreeCellsShowTheFirstThreeSpellsTheNextLevelOpensAndEachOpensItsOwn) {
  const MagicDataRow& model = *configReader().read(MAGIC_DATA_CONFIG, 1001);
  for (const int id : {1901, 1902, 1903}) {
    // A copy of a real spell with only its id and opening level changed, so the rest of the row is
    // what a shipped spell has.
    MagicDataRow extra = model;
    extra.magic_id = id;
    extra.open_lv = 2;
    service<ConfigReader>().put(MAGIC_DATA_CONFIG, extra);
  }
  // At level 1 the next level is 2, the one that opens the three added spells.
  grant(fmt::format("building {} 1", BUILDING_MAGIC_ID));
  login();
  const auto upcoming = retrieveBuildingProxy().dataBuildingByID(BUILDING_MAGIC_ID)->effectByNextLevel();
  ASSERT_TRUE(upcoming);
  // More than three, so that the dialog has to leave some out and index 2 below is in range. The
  // three added spells alone would not do: at least one more from the tables must open at level 2.
  ASSERT_GT(upcoming->newcards.size(), 3U);
  Node& layer = open(BUILDING_MAGIC_ID);
  // Cells count from 1 and the list from 0, so cell 3 stands for newcards[2]. The third is tapped
  // because a dialog that opened the first spell from every cell would pass with cell 1.
  const Node& third = *layer.find("Image_unlock_cell3");
  ASSERT_TRUE(third.isShown());
  input().tap(third.worldBox().center());
  pass(0.2);
  const std::vector<CardIdArgs> opened = openedWith(CARD_BOOK_LAYER);
  // One opening only: the tap must not reach a neighbouring cell too.
  ASSERT_EQ(opened.size(), 1U);
  EXPECT_EQ(opened.front().id, upcoming->newcards[2]->magic_id);
}

}  // namespace
}  // namespace tarvo
