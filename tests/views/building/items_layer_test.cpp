// The tile-map town's list of buildings to place: each tab lists the buildings whose type is of its two kinds.
#include <gmock/gmock.h>

#include "engine/director.h"
#include "engine/input.h"
#include "engine/widgets/image.h"
#include "engine/widgets/list_view.h"
#include "engine/widgets/text.h"
#include "models/building/routes.h"
#include "tests/support/models/player_fixture.h"
#include "ui/view_registry.h"
#include "views/building/building_views.h"

namespace tarvo {
namespace {

constexpr double FRAME = 1.0 / 60;

class ItemsLayerTest : public test::PlayerTest {
 protected:
  ItemsLayerTest() {
    director().runScene(makeNode());
    building::registerItemsLayer(viewRegistry());
    layer_ = viewRegistry().newUIView(ITEMS_LAYER.path);
    layer_->startWith(std::any{});
    pass(1);
  }

  void pass(double seconds) {
    for (double left = seconds; left > 0; left -= FRAME) director().advance(FRAME);
  }

  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (const NodePtr& cell : layer_->get<ListView>("ListView_items").items()) {
      names.push_back(cell->find<Text>("Text_name")->text());
    }
    return names;
  }

  std::shared_ptr<ViewBase> layer_;
};

TEST_F(ItemsLayerTest, TheFirstTabListsResourceAndFunctionBuildingsTheSecondDecorationsAndWarBuildings) {
  using testing::UnorderedElementsAre;
  // Types 1 and 4 of the shipped rows: the power altar and the training ground.
  EXPECT_THAT(listed(), UnorderedElementsAre("Power Altar", "Training Ground"));
  input().tap(layer_->get("Button_Buff").worldBox().center());
  pass(0.5);
  // Types 3 and 2: the magic college and the warehouse.
  EXPECT_THAT(listed(), UnorderedElementsAre("Magic College", "Warehouse"));
  std::vector<std::string> icons;
  for (const NodePtr& cell : layer_->get<ListView>("ListView_items").items()) {
    icons.push_back(cell->find<Image>("Image_icon")->imagePath());
  }
  EXPECT_THAT(icons, UnorderedElementsAre("art_res/building2/fst03.png", "art_res/building2/ck03.png"))
      << "the building as it stands on the grid";
}

}  // namespace
}  // namespace tarvo
