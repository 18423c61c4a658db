// The use of items that shows nothing, and the dialog that uses a number of one item.
#include "engine/input.h"
#include "models/bag/bag_item.h"
#include "models/bag/routes.h"
#include "tests/support/engine/stage.h"
#include "ui/view_base.h"
#include "ui/view_registry.h"
#include "views/bag/bag_views.h"

namespace tarvo {
namespace {

class BagUseLayerTest : public test::StageTest {
 protected:
  BagUseLayerTest() { bag::registerUseLayers(viewRegistry()); }
};

TEST_F(BagUseLayerTest, OpensWithoutAnErrorAndShowsNothing) {
  const std::size_t before = scene().children().size();
  openView(BAG_USE_LAYER);
  EXPECT_EQ(scene().children().size(), before);
  EXPECT_EQ(scene().find(BAG_USE_LAYER.path), nullptr);
}

// The use is asked at once, so the dialog goes too, as soon as it has popped in.
TEST_F(BagUseLayerTest, AUseTappedWhileTheDialogPopsInClosesItAsThePopInEnds) {
  openView(BAG_ITEM_USE_LAYER, {utils::makeItemData(101, 0)});
  auto* layer = scene().find<ViewBase>(BAG_ITEM_USE_LAYER.path);
  ASSERT_NE(layer, nullptr);
  director().advance(0.2);
  const Node& use = layer->get("Button_Use");
  input().tap(use.toWorld(Vec2{use.width() / 2, use.height() / 2}));
  EXPECT_NE(scene().find(BAG_ITEM_USE_LAYER.path), nullptr);
  director().advance(0.4);
  EXPECT_EQ(scene().find(BAG_ITEM_USE_LAYER.path), nullptr);
}

}  // namespace
}  // namespace tarvo
