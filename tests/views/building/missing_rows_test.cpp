// What the building screens and the town do with an entry whose rows the tables lack.
#include <gmock/gmock.h>

#include "base/runtime.h"
#include "config/config_reader.h"
#include "config/economy_lookups.h"
#include "config/tables/building_info.h"
#include "config/tables/hero_training_config.h"
#include "config/tables/magic_data_config.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/widget.h"
#include "models/building/building_proxy.h"
#include "models/building/building_screens.h"
#include "models/building/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/guide/guide_hooks.h"
#include "ui/view_registry.h"
#include "views/building/building_views.h"
#include "views/home/home_scene.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;
constexpr int BROKEN_TRAINING = 2;  // a root, whose first level goes

// Each test changes the tables first, then calls login(), and opens its screen last, so that both
// the login and the screen meet the changed rows.
class MissingRows : public test::PlayerTest {
 protected:
  MissingRows() {
    director().runScene(makeNode());
    building::registerTrainLayers(viewRegistry());
    building::registerMagicBook(viewRegistry());
    building::registerMagicLayers(viewRegistry());
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) {
      server.poll(FRAME);
      director().advance(FRAME);
    }
  }

  // The view is held in view_, which keeps the returned reference good until the next open()
  // replaces it.
  Node& open(std::string_view path) {
    view_ = viewRegistry().newUIView(path);
    view_->startWith(std::any{});
    pass(0.5);
    return *view_;
  }

  static bool grey(const Node& node) { return node.shader() == Shader::GRAY; }

  std::shared_ptr<ViewBase> view_;
};

TEST_F(MissingRows, ATrainingWithoutItsFirstLevelIsGreyAndOpensNothing) {
  // Only level 1 of this training is dropped; the key joins the training and the level.
  const int key = heroTrainingKey(BROKEN_TRAINING, 1);
  service<ConfigReader>().drop(HERO_TRAIN_CONFIG, key);
  login();
  open(BUILDING_TRAIN_LAYER.path);
  // The guide's hook finds the training's cell, so the test need not know where it stands in the
  // list. The cast throws if the screen has no such hooks.
  auto* holder = dynamic_cast<GuideHooks&>(*view_).selectTrainType(BROKEN_TRAINING);
  ASSERT_NE(holder, nullptr) << "its cell is drawn";
  EXPECT_TRUE(grey(*holder->find("Image_bg")));
  EXPECT_FALSE(dynamic_cast<Widget&>(*holder).isTouchEnabled());
  // The flag alone would not show that the tap is ignored, so the cell is tapped as well and the
  // upgrade screen must stay unopened.
  input().tap(holder->worldBox().center());
  pass(0.5);
  EXPECT_TRUE(openedWith(BUILDING_TRAIN_UPGRADE_LAYER).empty());
}

TEST_F(MissingRows, ASpellWithoutItsUnitIsGreyAndTheBookPassesOverIt) {
  const MagicGroup first = magicBookTabs(retrieveBuildingProxy()).front().front();
  // One below the first card's id, so that the broken spell comes before it in the row: beside a
  // first card 1001 it would be 1000.
  const int broken = first.data.front()->magic_id - 1;
  // The id has to be free, or put() below would replace a real spell instead of adding one.
  ASSERT_EQ(configReader().read(MAGIC_DATA_CONFIG, broken), nullptr);
  // The level is the first group's own, which puts the broken spell in the same row as the card
  // that the book should open on.
  service<ConfigReader>().put(MAGIC_DATA_CONFIG,
                              {.magic_id = broken, .unit_id = 99999, .open_lv = first.open_lv, .visble = 1});
  login();
  // Confirms that unit 99999 really is absent from the tables; were it there, the checks below
  // would look at an ordinary card.
  ASSERT_TRUE(retrieveBuildingProxy().dataMagicItem(broken)->missingRows());
  Node& book = open(BUILDING_MAGIC_NEW_LAYER.path);
  const Node& row = *book.find("Panel_container1");
  ASSERT_GE(row.children().size(), 2U);
  Node& broken_cell = *row.children()[0];
  const Node& next_cell = *row.children()[1];
  EXPECT_TRUE(grey(*broken_cell.find("Sprite_icon")));
  EXPECT_FALSE(broken_cell.find("Image_level")->isVisible()) << "drawn as a locked card";
  EXPECT_FALSE(broken_cell.find("Sprite_select")->isVisible()) << "the book opens on the next card";
  EXPECT_TRUE(next_cell.find("Sprite_select")->isVisible());
  input().tap(broken_cell.find("Panel_icon")->worldBox().center());
  pass(0.5);
  // Both cards are checked again, since a tap that was taken would move the mark from the second
  // card to the first.
  EXPECT_FALSE(broken_cell.find("Sprite_select")->isVisible()) << "a tap does not choose it";
  EXPECT_TRUE(next_cell.find("Sprite_select")->isVisible());
}

TEST_F(MissingRows, ABuildingThatTheTableLacksStandsGreyWithoutItsName) {
  service<ConfigReader>().drop(BUILDING_INFO, BUILDING_GOLD_ORE_ID);
  login();
  // The proxy has no entry at all for this building, so the town has to draw its house from a
  // null.
  EXPECT_EQ(retrieveBuildingProxy().dataBuildingByID(BUILDING_GOLD_ORE_ID), nullptr);
  auto town = makeNode<home::HomeScene>();
  town->startWith(NoArgs{});
  pass(1);
  // The town names each house's node by the building's id, so the house is found although its row
  // is gone.
  Node& house = town->get(fmt::format("FileNode_{}", BUILDING_GOLD_ORE_ID));
  EXPECT_TRUE(grey(*house.find("Sprite_building")));
  EXPECT_FALSE(house.find("Node_info")->isVisible());
}

}  // namespace
}  // namespace tarvo
